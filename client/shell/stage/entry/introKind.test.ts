import { describe, expect, it } from 'vitest';
import { homeTarget, resolveTarget } from '../../hub/hubTarget';
import { buildShelfMap } from '../../hub/shelfMap';
import { EMPTY_STUDY } from '../../hub/studySummary';
import { FULL_INTRO_AFTER_MS, introKind } from './introKind';

const now = 1_800_000_000_000;
const board = resolveTarget('board', buildShelfMap({ modules: null, adminAccess: false, study: EMPTY_STUDY, wantedRoute: 'board' }));

describe('the intro of the first flight', () => {
  it.each([
    ['a login with motion dives', { loginInProgress: true }, 'dive'],
    ['a restored session at a shelf plays none', { target: board }, 'none'],
    ['home after more than 6 h plays the full intro', { lastOpening: now - FULL_INTRO_AFTER_MS - 1 }, 'full'],
    ['home within 6 h plays the short intro', { lastOpening: now - FULL_INTRO_AFTER_MS }, 'short'],
    ['nothing plays without motion, even after a login', { moving: false, loginInProgress: true }, 'none'],
  ] as const)('%s', (_, facts, kind) => {
    expect(introKind({ moving: true, loginInProgress: false, target: homeTarget(), lastOpening: 0, now, ...facts })).toBe(kind);
  });
});
