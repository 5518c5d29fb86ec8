import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MathText } from './MathText';

/** The page's observer; the module keeps the first one it makes for every later formula. */
let intersect: IntersectionObserverCallback = () => {};
class FakeObserver {
  constructor(callback: IntersectionObserverCallback) {
    intersect = callback;
  }
  observe() {}
  unobserve() {}
  disconnect() {}
}

let frames: FrameRequestCallback[] = [];
const runFrame = () => act(() => frames.splice(0).forEach((callback) => callback(performance.now())));

function placeEverythingFarBelow(): void {
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue(new DOMRect(0, 5000, 100, 20));
}

beforeEach(() => {
  vi.stubGlobal('IntersectionObserver', FakeObserver);
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
});

afterEach(async () => {
  cleanup();
  // Waiting formulas of an unmounted text are forgotten; the queue ends on its next frame.
  await runFrame();
  frames = [];
});

describe('formulas far from the view', () => {
  it('wait as empty holders and are typeset when they come near', async () => {
    placeEverythingFarBelow();
    const { container } = render(<MathText text="$a_{101}$ e $b_{101}$" />);
    const holders = [...container.querySelectorAll('.study-maths')];
    expect(holders).toHaveLength(2);
    expect(container.querySelector('.katex')).toBeNull();

    await act(() => intersect([{ target: holders[1]!, isIntersecting: true } as unknown as IntersectionObserverEntry], {} as IntersectionObserver));
    expect(holders[0]!.querySelector('.katex')).toBeNull();
    expect(holders[1]!.querySelector('.katex')).not.toBeNull();
  });

  it('are all typeset a few per frame even if never scrolled to', async () => {
    placeEverythingFarBelow();
    const text = Array.from({ length: 30 }, (_, i) => `$x_{${200 + i}}$`).join(' ');
    const { container } = render(<MathText text={text} />);
    expect(container.querySelectorAll('.katex')).toHaveLength(0);
    await runFrame();
    const afterOne = container.querySelectorAll('.katex').length;
    expect(afterOne).toBeGreaterThan(0);
    expect(afterOne).toBeLessThan(30);
    for (let frame = 0; frame < 30 && frames.length > 0; frame += 1) await runFrame();
    expect(container.querySelectorAll('.katex')).toHaveLength(30);
  });

  it('are drawn at once when typeset before', () => {
    render(<MathText text="$c_{301}$" />);
    placeEverythingFarBelow();
    const { container } = render(<MathText text="$c_{301}$ e $d_{301}$" />);
    const [known, fresh] = [...container.querySelectorAll('.study-maths')];
    expect(known!.querySelector('.katex')).not.toBeNull();
    expect(fresh!.querySelector('.katex')).toBeNull();
  });
});
