import { afterEach, describe, expect, it } from 'vitest';
import { resolveTarget } from '../../hub/hubTarget';
import { backRoute, stepRoute } from '../../hub/moves';
import { buildShelfMap } from '../../hub/shelfMap';
import { EMPTY_STUDY } from '../../hub/studySummary';
import { stageKeyAction } from './stageKeys';
import type { KeyContext } from './stageKeys';

const map = buildShelfMap({ modules: { study: true, projects: true }, adminAccess: false, study: EMPTY_STUDY, wantedRoute: 'game' });
const at = (route: string, extra: Partial<KeyContext> = {}): KeyContext => ({
  target: resolveTarget(route, map),
  drawerOpen: false,
  focusMarker: null,
  digitKeys: true,
  ...extra,
});

function press(key: string, target: Element = document.body, modifiers: KeyboardEventInit = {}): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { key, bubbles: true, ...modifiers });
  Object.defineProperty(event, 'target', { value: target });
  return event;
}

function field(tag: 'input' | 'textarea', value: string): HTMLInputElement | HTMLTextAreaElement {
  const element = document.createElement(tag);
  element.value = value;
  document.body.append(element);
  return element;
}

afterEach(() => {
  document.body.replaceChildren();
});

describe('stage keys', () => {
  it.each([
    ['0', 'game', { kind: 'home' }],
    ['1', 'board', { kind: 'corridor', arm: 'assistente' }],
    ['6', 'game', { kind: 'corridor', arm: 'voce' }],
    ['7', 'game', null],
    ['ArrowLeft', 'game', { kind: 'corridor', arm: 'estudo' }],
    ['ArrowRight', 'game', { kind: 'corridor', arm: 'trabalho' }],
    ['ArrowUp', 'game', { kind: 'corridor', arm: 'objetivos' }],
    ['ArrowDown', 'game', { kind: 'corridor', arm: 'acervo' }],
    ['PageDown', 'board', { kind: 'step', delta: 1 }],
    ['PageUp', 'board', { kind: 'step', delta: -1 }],
    ['ArrowDown', 'board', { kind: 'step', delta: 1 }],
    ['PageDown', 'papers/3', null],
    ['ArrowLeft', 'board', null],
    ['Escape', 'board', { kind: 'backUnlessClaimed' }],
  ])('%s at %s', (key, route, action) => {
    expect(stageKeyAction(press(key), at(route))).toEqual(action);
  });

  it('walks the shelves: PageDown at the last shelf goes nowhere, PageUp at the first goes home', () => {
    expect(stepRoute(resolveTarget('board', map), map, -1)).toBe('game');
    expect(stepRoute(resolveTarget('board', map), map, 1)).toBe('projects');
    expect(stepRoute(resolveTarget('projects', map), map, 1)).toBeNull();
    expect(backRoute(resolveTarget('papers/3', map))).toBe('papers');
    expect(backRoute(resolveTarget('papers', map))).toBe('game');
    expect(backRoute(resolveTarget('game', map))).toBeNull();
  });

  it('lets Escape keep a filled field, leave an empty one, then go back', () => {
    const input = field('input', 'texto');
    expect(stageKeyAction(press('Escape', input), at('board'))).toBeNull();
    input.value = '';
    expect(stageKeyAction(press('Escape', input), at('board'))).toEqual({ kind: 'leaveField' });
    expect(stageKeyAction(press('Escape'), at('board'))).toEqual({ kind: 'backUnlessClaimed' });
    expect(stageKeyAction(press('Escape'), at('board', { drawerOpen: true }))).toEqual({ kind: 'closeDrawer' });
  });

  it('leaves digits and arrows to text fields and modified keys, but takes Ctrl+K anywhere', () => {
    const area = field('textarea', '');
    expect(stageKeyAction(press('2', area), at('game'))).toBeNull();
    expect(stageKeyAction(press('2', document.body, { shiftKey: true }), at('game'))).toBeNull();
    expect(stageKeyAction(press('ArrowLeft', document.body, { altKey: true }), at('game'))).toBeNull();
    expect(stageKeyAction(press('K', area, { ctrlKey: true }), at('game'))).toEqual({ kind: 'focusCommand' });
  });

  it('takes the arrows on a shelf only from the page itself, and only when nothing can still scroll', () => {
    const button = document.createElement('button');
    document.body.append(button);
    expect(stageKeyAction(press('ArrowDown', button), at('board'))).toBeNull();
    expect(stageKeyAction(press('ArrowDown', button), at('board', { focusMarker: button }))).toEqual({ kind: 'step', delta: 1 });

    const list = document.createElement('div');
    list.style.overflowY = 'auto';
    Object.defineProperties(list, { scrollHeight: { value: 500 }, clientHeight: { value: 200 } });
    const item = document.createElement('p');
    list.append(item);
    document.body.append(list);
    expect(stageKeyAction(press('PageDown', item), at('board'))).toBeNull();
    expect(stageKeyAction(press('PageUp', item), at('board'))).toEqual({ kind: 'step', delta: -1 });
    list.scrollTop = 300;
    expect(stageKeyAction(press('PageDown', item), at('board'))).toEqual({ kind: 'step', delta: 1 });
  });

  it('leaves a key that a control already handled, such as Escape closing a menu', () => {
    const handled = press('Escape', document.body, { cancelable: true });
    handled.preventDefault();
    expect(stageKeyAction(handled, at('board'))).toBeNull();
    const arrow = press('ArrowLeft', document.body, { cancelable: true });
    arrow.preventDefault();
    expect(stageKeyAction(arrow, at('game'))).toBeNull();
  });

  it('jumps with the digits only while the single-key shortcuts are on; arrows and Escape stay', () => {
    const off = { digitKeys: false };
    expect(stageKeyAction(press('3'), at('game', off))).toBeNull();
    expect(stageKeyAction(press('0'), at('board', off))).toBeNull();
    expect(stageKeyAction(press('ArrowRight'), at('game', off))).toEqual({ kind: 'corridor', arm: 'trabalho' });
    expect(stageKeyAction(press('Escape'), at('board', off))).toEqual({ kind: 'backUnlessClaimed' });
  });

  it('leaves every key to an open modal dialog', () => {
    const dialog = document.createElement('div');
    dialog.setAttribute('role', 'dialog');
    dialog.setAttribute('aria-modal', 'true');
    document.body.append(dialog);
    expect(stageKeyAction(press('0'), at('board'))).toBeNull();
  });
});
