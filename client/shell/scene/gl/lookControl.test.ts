import { afterEach, describe, expect, it, vi } from 'vitest';
import { LookControl } from './lookControl';

/** jsdom has no PointerEvent: a mouse event carrying the pointer's type stands in for it. */
function pointerMove(target: Element, x: number, y: number): void {
  const event = new MouseEvent('pointermove', { bubbles: true, clientX: x, clientY: y });
  Object.defineProperty(event, 'pointerType', { value: 'mouse' });
  target.dispatchEvent(event);
}

function hostWith(markup: string): HTMLElement {
  const host = document.createElement('div');
  host.innerHTML = markup;
  document.body.append(host);
  return host;
}

describe('the look control', () => {
  afterEach(() => {
    document.body.replaceChildren();
  });

  it('asks for a frame when the pointer moves over the hub or the Núcleo, not over an open page', () => {
    const host = hostWith(
      '<section class="cell is-core" data-panel=""><p id="core">Núcleo</p></section>' +
        '<section class="cell arm-work page-board" data-panel=""><ul><li id="card">Cartão</li></ul></section>',
    );
    const changed = vi.fn();
    const look = new LookControl(host, changed);

    pointerMove(host, 10, 10);
    pointerMove(host.querySelector('#core')!, 20, 20);
    expect(changed).toHaveBeenCalledTimes(2);

    for (let step = 0; step < 60; step += 1) pointerMove(host.querySelector('#card')!, 30 + step, 30);
    expect(changed).toHaveBeenCalledTimes(2);
    look.dispose();
  });

  it('stops listening once disposed', () => {
    const host = hostWith('');
    const changed = vi.fn();
    new LookControl(host, changed).dispose();
    pointerMove(host, 5, 5);
    expect(changed).not.toHaveBeenCalled();
  });
});
