import { describe, expect, it } from 'vitest';
import { detectWindowKind } from './windowKind';

describe('detectWindowKind', () => {
  it.each([
    [{ name: '', __TEVRA_WINDOW__: 'main' }, { kind: 'main' }],
    [{ name: '' }, { kind: 'main' }],
    [{ name: '', __TEVRA_WINDOW__: 'focus' }, { kind: 'focus' }],
    [{ name: 'tevra-support:4f1c-9a', __TEVRA_WINDOW__: 'main' }, { kind: 'support', supportNonce: '4f1c-9a' }],
    [{ name: 'support:4f1c' }, { kind: 'main' }],
    [{ name: 'x-tevra-support:4f1c' }, { kind: 'main' }],
  ])('takes %j for %j', (win, kind) => {
    expect(detectWindowKind(win)).toEqual(kind);
  });
});
