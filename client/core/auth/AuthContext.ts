import { createContext, useContext } from 'react';
import type { SessionUser } from '../session/sessionRecord';
import type { SignInResponse } from '../session/session';

export interface Auth {
  token: string | null;
  /** The signed-in user, with placeholder names shown as no name. */
  user: SessionUser | null;
  isAuthenticated: boolean;
  /** True after a sign-up until the new account's welcome is acknowledged. */
  isNewSignup: boolean;
  login(email: string, password: string): Promise<SignInResponse>;
  signup(name: string, email: string, password: string): Promise<SignInResponse>;
  logout(): void;
  ackNewSignup(): void;
}

export const AuthContext = createContext<Auth | null>(null);

export function useAuth(): Auth {
  const auth = useContext(AuthContext);
  if (!auth) throw new Error('useAuth must be inside AuthProvider');
  return auth;
}
