// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { clientRoot } from './deployment';
import { LAYERED_FOLDERS, layerViolation, layerViolations, packageViolation } from './layers';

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
    ['shell/scene/gl/GlScene.ts', 'shell/hub/geometry', true],
    ['shell/stage/Stage.tsx', 'shell/hub/hubTarget', true],
    ['shell/scene/gl/GlScene.ts', 'shell/stage/useStageScene', false],
    ['shell/stage/Stage.tsx', 'shell/scene/createScene', true],
    ['shell/stage/Stage.tsx', 'shell/home/SignedInHome', false],
    ['shell/AppRoot.tsx', 'shell/home/SignedInHome', true],
    ['shell/hub/catalogue.ts', 'core/routes', true],
    ['shell/hub/catalogue.ts', 'shell/root/modules', true],
    ['shell/hub/hubTarget.ts', 'shell/stage/Stage', false],
    ['shell/hub/geometry.ts', 'shell/scene/motion/vec', false],
    ['shell/hub/shelfMap.ts', 'shell/theme/themes', false],
  ])('%s may import %s: %s', (from, to, allowed) => {
    expect(layerViolation(from, to) === null).toBe(allowed);
  });

  it.each([
    ['shell/hub/geometry.ts', 'three', false],
    ['shell/hub/hubTarget.ts', 'react', false],
    ['shell/hub/hubTarget.ts', 'react-dom/client', false],
    ['shell/hub/hub.test.ts', 'vitest', true],
    ['shell/scene/gl/GlScene.ts', 'three', true],
    ['shell/stage/Stage.tsx', 'react', true],
  ])('%s may import the package %s: %s', (from, specifier, allowed) => {
    expect(packageViolation(from, specifier) === null).toBe(allowed);
  });

  it('holds across the source tree', () => {
    expect(layerViolations(clientRoot, LAYERED_FOLDERS)).toEqual([]);
  });
});
