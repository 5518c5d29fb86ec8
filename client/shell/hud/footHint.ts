import type { HudShelfMap, HudTarget } from './hudTypes';

/** How the shortcut that focuses the command bar is written where the app runs. */
export type CommandKey = 'Ctrl+K' | '⌘K';

const hints = (commandKey: CommandKey) =>
  ({
    home: `Setas ← ↑ → ↓ entram nos corredores · 0–6 saltam · ${commandKey} fala com o assistente`,
    room: 'Esc volta à estante',
    shelves: 'Role além do fim ou PageUp/PageDown para atravessar as estantes · Esc volta ao Núcleo',
    shelf: `Esc volta ao Núcleo · ${commandKey} fala com o assistente`,
  }) as const;

/** ⌘ only on a Mac; the desktop app runs on Linux, where the key is Ctrl. */
export function commandKeyOf(platform: string): CommandKey {
  return /^mac/i.test(platform) ? '⌘K' : 'Ctrl+K';
}

/** The keys that work where the user is. */
export function footHint(target: HudTarget, shelves: HudShelfMap, commandKey: CommandKey): string {
  const hint = hints(commandKey);
  if (target.kind === 'home') return hint.home;
  if (target.kind === 'room') return hint.room;
  const count = target.arm === undefined ? 0 : (shelves[target.arm]?.length ?? 0);
  return count > 1 ? hint.shelves : hint.shelf;
}
