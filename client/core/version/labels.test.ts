import { describe, expect, it } from 'vitest';
import { buildTooltip, platformLabel, revisionLabel } from './labels';

describe('revisionLabel', () => {
  it.each([
    ['3d98d8788a07ed46db3754d2f691679a9faa465a', '3d98d87'],
    ['3d98d8788a07ed46db3754d2f691679a9faa465a-local', '3d98d87 local'],
    ['3D98D8788A07ED46DB3754D2F691679A9FAA465A', '3D98D8788A07ED46DB3754D2F691679A9FAA465A'],
    ['3d98d87', '3d98d87'],
    ['unknown', 'unknown'],
  ])('shows %s as %j', (revision, label) => {
    expect(revisionLabel(revision)).toBe(label);
  });
});

describe('platformLabel', () => {
  it.each([
    ['MacIntel', 'Mac'],
    ['Win32', 'Windows'],
    ['windows', 'Windows'],
    ['Linux x86_64', 'Desktop'],
    ['', 'Desktop'],
  ])('names %j %s', (platform, label) => {
    expect(platformLabel(platform)).toBe(label);
  });
});

describe('buildTooltip', () => {
  it('names the full revision and the build time in pt-BR', () => {
    const builtAt = '2026-03-05T14:07:00.000Z';
    expect(buildTooltip('abc-local', builtAt)).toBe(
      `Compilação abc-local • ${new Date(builtAt).toLocaleString('pt-BR')}`,
    );
    expect(new Date(builtAt).toLocaleString('pt-BR')).toMatch(/^05\/03\/2026/);
  });
});
