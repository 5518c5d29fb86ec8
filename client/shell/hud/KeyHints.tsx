import { commandKeyOf, footHint } from './footHint';
import type { HudShelfMap, HudTarget } from './hudTypes';

const COMMAND_KEY = commandKeyOf(navigator.platform);

/** The keys that work where the user is, along the bottom edge. */
export function KeyHints({ target, shelves }: { target: HudTarget; shelves: HudShelfMap }) {
  return <p className="qv-hud foot">{footHint(target, shelves, COMMAND_KEY)}</p>;
}
