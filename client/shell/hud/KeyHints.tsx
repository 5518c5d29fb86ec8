import { footHint } from './footHint';
import type { HudShelfMap, HudTarget } from './hudTypes';

/** The keys that work where the user is, along the bottom edge. */
export function KeyHints({ target, shelves }: { target: HudTarget; shelves: HudShelfMap }) {
  return <p className="qv-hud foot">{footHint(target, shelves)}</p>;
}
