import { useEffect, useMemo } from 'react';
import { useAuth } from '../core/auth/AuthContext';
import { FocusProvider } from '../core/focus/FocusProvider';
import { Route } from '../core/routes';
import { currentSession } from '../core/session/session';
import { eventStream } from '../core/stream/windowStream';
import { SupportBanner } from '../core/support/SupportBanner';
import type { SupportSession } from '../core/support/SupportBanner';
import { SupportWindowPage } from '../core/support/SupportWindowPage';
import { currentWindow } from '../core/window/windowKind';
import { FocusViews } from '../pages/focus/FocusViews';
import { SignedInHome } from './home/SignedInHome';
import { DailyGuidance } from './home/guidance/DailyGuidance';
import { OnboardingDialog } from './onboarding/OnboardingDialog';
import { ConnectionCheckPage } from './nativeCheck/ConnectionCheckPage';
import { PAGE_TABLE } from './pages/pageTable';
import { pageRenderer } from './pages/renderPage';
import { useAdminAccess } from './root/useAdminAccess';
import { useModuleMap } from './root/useModuleMap';
import { useOnboarding } from './root/useOnboarding';
import { useTimeZoneReport } from './root/useTimeZoneReport';
import { routeOfHash } from './routing/routes';
import { useLocationHash } from './routing/useLocationHash';
import { Stage } from './stage/Stage';

function supportSessionOf(): SupportSession | null {
  const session = currentSession();
  return session?.support ? (session as SupportSession) : null;
}

/**
 * Decides what the window shows: the connection check on its route, whoever is signed in; a
 * support window's wait for its session; otherwise the stage inside the focus controller. Around
 * the stage it keeps the account's facts (modules, admin access), the live stream's connection and
 * the onboarding trigger.
 */
export function AppRoot() {
  const auth = useAuth();
  const hash = useLocationHash();
  const account = auth.isAuthenticated ? (auth.user?.user_id ?? '') : null;
  const adminAccess = useAdminAccess(account);
  const { modules, modulesError } = useModuleMap(account);
  const renderPage = useMemo(() => pageRenderer(PAGE_TABLE, modules, modulesError), [modules, modulesError]);
  const onboarding = useOnboarding(auth);
  useTimeZoneReport(account || null);

  useEffect(() => {
    eventStream.connect();
  }, [auth.isAuthenticated, auth.token]);

  if (routeOfHash(hash) === Route.nativeCheck) return <ConnectionCheckPage />;
  if (currentWindow.kind === 'support' && !auth.isAuthenticated) {
    return <SupportWindowPage nonce={currentWindow.supportNonce} />;
  }
  const support = currentWindow.kind === 'support' ? supportSessionOf() : null;
  return (
    <FocusProvider account={account}>
      <Stage
        renderPage={renderPage}
        modules={modules}
        modulesError={modulesError}
        adminAccess={adminAccess}
        home={({ go, ask }) => (
          <>
            <DailyGuidance studyOn={modules?.study === true} go={go} ask={ask} />
            <SignedInHome modules={modules} modulesError={modulesError} adminAccess={adminAccess} />
          </>
        )}
        overlay={
          <>
            {support && <SupportBanner session={support} />}
            {onboarding.shown && <OnboardingDialog onClose={onboarding.close} />}
          </>
        }
      />
      <FocusViews />
    </FocusProvider>
  );
}
