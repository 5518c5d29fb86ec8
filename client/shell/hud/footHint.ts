import type { HudShelfMap, HudTarget } from './hudTypes';

const HINTS = {
  home: 'Setas ← ↑ → ↓ entram nos corredores · 0–6 saltam · ⌘K fala com o assistente',
  room: 'Esc volta à estante',
  shelves: 'Role além do fim ou PageUp/PageDown para atravessar as estantes · Esc volta ao Núcleo',
  shelf: 'Esc volta ao Núcleo · ⌘K fala com o assistente',
} as const;

/** The keys that work where the user is. */
export function footHint(target: HudTarget, shelves: HudShelfMap): string {
  if (target.kind === 'home') return HINTS.home;
  if (target.kind === 'room') return HINTS.room;
  const count = target.arm === undefined ? 0 : (shelves[target.arm]?.length ?? 0);
  return count > 1 ? HINTS.shelves : HINTS.shelf;
}
