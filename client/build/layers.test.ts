// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { clientRoot } from './deployment';
import { layerViolation, layerViolations } from './layers';

describe('the one-way imports between client folders', () => {
  it.each([
    ['core/auth/AuthProvider.tsx', 'shell/AppRoot', false],
    ['core/boot/boot.tsx', 'pages/focus/FocusWidget', false],
    ['shell/AppRoot.tsx', 'core/auth/AuthContext', true],
    ['pages/study/Track.tsx', 'core/config/api', true],
    ['pages/study/Track.tsx', 'shell/theme/themes', true],
    ['pages/study/Track.tsx', 'pages/study/rules', true],
    ['pages/study/Track.tsx', 'pages/papers/Reader', false],
    ['main.tsx', 'pages/focus/FocusWidget', true],
  ])('%s may import %s: %s', (from, to, allowed) => {
    expect(layerViolation(from, to) === null).toBe(allowed);
  });

  it('holds across the source tree', () => {
    expect(layerViolations(clientRoot, ['core', 'shell', 'pages'])).toEqual([]);
  });
});
