import { useCallback, useEffect, useMemo, useState } from 'react';
import type { ReactNode } from 'react';
import { scheduleFocusAlert } from '../bridge/focusAlert';
import { reportNativeError } from '../bridge/nativeError';
import { AUTH_UNAUTHORIZED_EVENT } from '../events';
import type { UnauthorizedDetail } from '../events';
import { currentSession, restoreSession, saveSignIn, signOut } from '../session/session';
import type { SignInResponse } from '../session/session';
import type { SessionRecord, SessionUser } from '../session/sessionRecord';
import { VersionFooter } from '../version/VersionFooter';
import { AuthContext } from './AuthContext';
import type { Auth } from './AuthContext';
import { requestLogin, requestSignup, revokeSession } from './authApi';
import { displayUser } from './displayUser';

const RESTORE_FAILED_MESSAGE = 'Não foi possível restaurar sua sessão. Entre novamente.';
const SIGN_OUT_FAILED_MESSAGE =
  'Você saiu do app, mas não foi possível apagar a sessão salva no aparelho. Tente sair novamente.';

interface SignedIn {
  token: string | null;
  user: SessionUser | null;
}

function signedInAs(record: SessionRecord | null): SignedIn {
  return { token: record?.token ?? null, user: record?.user ?? null };
}

function SessionErrorAlert({ message, onClear }: { message: string; onClear: () => void }) {
  return (
    <div className="session-alert n-card" role="alert">
      <p>{message}</p>
      <button type="button" className="n-btn" onClick={onClear}>
        Limpar sessão
      </button>
    </div>
  );
}

function RestoringSession() {
  return (
    <main className="boot-screen">
      <p role="status" className="boot-status">
        Restaurando sua sessão...
      </p>
      <VersionFooter className="is-fixed" />
    </main>
  );
}

/** Holds who is signed in for the whole window, and shows nothing else until the session is restored. */
export function AuthProvider({ children }: { children: ReactNode }) {
  const [signedIn, setSignedIn] = useState<SignedIn>(() => signedInAs(currentSession()));
  const [isNewSignup, setIsNewSignup] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [ready, setReady] = useState(false);

  useEffect(() => {
    let active = true;
    restoreSession().then(
      (record) => active && setSignedIn(signedInAs(record)),
      () => active && setError(RESTORE_FAILED_MESSAGE),
    ).finally(() => active && setReady(true));
    return () => {
      active = false;
    };
  }, []);

  const enter = useCallback(async (response: SignInResponse, newSignup: boolean) => {
    const record = await saveSignIn(response);
    setError(null);
    setSignedIn(signedInAs(record));
    setIsNewSignup(newSignup);
    return response;
  }, []);

  const login = useCallback(
    async (email: string, password: string) => enter(await requestLogin(email, password), false),
    [enter],
  );

  const signup = useCallback(
    async (name: string, email: string, password: string) =>
      enter(await requestSignup(name, email, password), true),
    [enter],
  );

  const logout = useCallback(() => {
    const token = currentSession()?.token;
    // Sign-out never waits for the server: when it cannot be told, the token still leaves this
    // device and the server lets it expire.
    if (token) revokeSession(token).catch(() => undefined);
    signOut().then(
      () => setError(null),
      () => setError(SIGN_OUT_FAILED_MESSAGE),
    );
    scheduleFocusAlert(null).catch(reportNativeError);
    setSignedIn(signedInAs(null));
    setIsNewSignup(false);
  }, []);

  const ackNewSignup = useCallback(() => setIsNewSignup(false), []);

  useEffect(() => {
    const onUnauthorized = (event: Event) => {
      if ((event as CustomEvent<UnauthorizedDetail | undefined>).detail?.status === 401) logout();
    };
    window.addEventListener(AUTH_UNAUTHORIZED_EVENT, onUnauthorized);
    return () => window.removeEventListener(AUTH_UNAUTHORIZED_EVENT, onUnauthorized);
  }, [logout]);

  const auth = useMemo<Auth>(
    () => ({
      token: signedIn.token,
      user: signedIn.user && displayUser(signedIn.user),
      isAuthenticated: signedIn.token !== null,
      isNewSignup,
      login,
      signup,
      logout,
      ackNewSignup,
    }),
    [signedIn, isNewSignup, login, signup, logout, ackNewSignup],
  );

  return (
    <AuthContext.Provider value={auth}>
      {ready ? (
        <>
          {error && <SessionErrorAlert message={error} onClear={logout} />}
          {children}
        </>
      ) : (
        <RestoringSession />
      )}
    </AuthContext.Provider>
  );
}
