import { useAuth } from '../core/auth/AuthContext';
import { currentSession } from '../core/session/session';
import { SupportBanner } from '../core/support/SupportBanner';
import type { SupportSession } from '../core/support/SupportBanner';
import { SupportWindowPage } from '../core/support/SupportWindowPage';
import { currentWindow } from '../core/window/windowKind';
import { SignedInHome } from './home/SignedInHome';
import { SignInForm } from './login/SignInForm';

function supportSessionOf(): SupportSession | null {
  const session = currentSession();
  return session?.support ? (session as SupportSession) : null;
}

/** Decides what the main window shows. */
export function AppRoot() {
  const { isAuthenticated } = useAuth();
  if (currentWindow.kind === 'support' && !isAuthenticated) {
    return <SupportWindowPage nonce={currentWindow.supportNonce} />;
  }
  const support = currentWindow.kind === 'support' ? supportSessionOf() : null;
  return (
    <>
      {support && <SupportBanner session={support} />}
      {isAuthenticated ? <SignedInHome /> : <SignInForm />}
    </>
  );
}
