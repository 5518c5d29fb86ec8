import { Suspense } from 'react';
import type { ReactNode } from 'react';
import type { HubTarget } from '../../hub/hubTarget';
import type { ShelfMap } from '../../hub/shelfMap';
import { CornerMarks } from '../slots/CornerMarks';
import { cellEyebrow, cellTitle } from './cellText';

export const CONTENT_ID = 'conteudo';
const LOADING_TEXT = 'Montando a estante…';

interface StageCellProps {
  target: HubTarget;
  map: ShelfMap;
  page: ReactNode;
  onBack: () => void;
}

/** The panel of the current shelf or room: where it stands, its title, and the page. */
export function StageCell({ target, map, page, onBack }: StageCellProps) {
  const room = target.kind === 'room';
  const classes = `cell arm-${target.arm ?? ''} page-${target.key}${room ? ` is-room room-${target.room}` : ''}`;
  return (
    <section className={classes} data-panel="" id={CONTENT_ID} aria-labelledby="cell-title">
      <CornerMarks />
      <header className="cell-head mat" data-strand="">
        <div className="cell-heading">
          <p className="cell-eyebrow kicker mat" data-words="">
            {cellEyebrow(target, map)}
          </p>
          <h1 id="cell-title" className="cell-title mat" tabIndex={-1} data-focus="" data-words="">
            {cellTitle(target)}
          </h1>
        </div>
        {room && (
          <div className="cell-side mat">
            <button type="button" className="n-btn cell-back" onClick={onBack}>
              Voltar à estante <kbd>Esc</kbd>
            </button>
          </div>
        )}
      </header>
      <div className="cell-body">
        <Suspense
          fallback={
            <p className="cell-loading" role="status">
              {LOADING_TEXT}
            </p>
          }
        >
          {page}
        </Suspense>
      </div>
    </section>
  );
}
