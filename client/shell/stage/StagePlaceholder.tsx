import { Suspense } from 'react';
import { useAuth } from '../../core/auth/AuthContext';
import { SignedInHome } from '../home/SignedInHome';
import { SignInForm } from '../login/SignInForm';
import { pageKeyOfHash } from '../routing/routes';
import { useLocationHash } from '../routing/useLocationHash';
import type { StageProps } from './stageProps';

/**
 * Stands where the hub's stage goes, with the same inputs: the sign-in form while signed out;
 * inside, the overlay, the account's facts and the page that the hash names.
 */
export function StagePlaceholder({ renderPage, modules, modulesError, adminAccess, overlay }: StageProps) {
  const { isAuthenticated } = useAuth();
  const hash = useLocationHash();
  if (!isAuthenticated) return <SignInForm />;
  const page = renderPage(pageKeyOfHash(hash), {});
  return (
    <>
      {overlay}
      <SignedInHome modules={modules} modulesError={modulesError} adminAccess={adminAccess} />
      {page && (
        <Suspense
          fallback={
            <p className="cell-loading" role="status">
              Montando a estante…
            </p>
          }
        >
          {page}
        </Suspense>
      )}
    </>
  );
}
