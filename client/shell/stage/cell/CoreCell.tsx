import type { ReactNode } from 'react';
import { CONTENT_ID } from './StageCell';

/** The Núcleo's cell: the home view, focusable as a whole. */
export function CoreCell({ children }: { children: ReactNode }) {
  return (
    <section className="cell is-core" data-panel="" id={CONTENT_ID} aria-label="Núcleo" tabIndex={-1} data-focus="">
      {children}
    </section>
  );
}
