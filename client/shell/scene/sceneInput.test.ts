import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { listenForSteps } from './sceneInput';

let host: HTMLElement;
let steps: number[];
let stop: () => void;

const wheel = (deltaY: number, init: WheelEventInit = {}, target: Element = host) =>
  target.dispatchEvent(new WheelEvent('wheel', { deltaY, bubbles: true, cancelable: true, ...init }));

beforeEach(() => {
  vi.useFakeTimers();
  host = document.createElement('div');
  document.body.append(host);
  steps = [];
  stop = listenForSteps(host, 180, (delta) => steps.push(delta), () => false);
});

afterEach(() => {
  stop();
  host.remove();
  vi.useRealTimers();
});

describe('wheel steps', () => {
  it('steps once the travel passes the wheel step, and not again within 720 ms', () => {
    wheel(100);
    expect(steps).toEqual([]);
    wheel(100);
    expect(steps).toEqual([1]);
    wheel(200);
    expect(steps).toEqual([1]);
    vi.advanceTimersByTime(800);
    wheel(-200);
    expect(steps).toEqual([1, -1]);
  });

  it('starts the travel over after a pause', () => {
    wheel(120);
    vi.advanceTimersByTime(300);
    wheel(120);
    expect(steps).toEqual([]);
  });

  it('leaves zooming, sideways travel, canvases and dialogs alone', () => {
    wheel(400, { ctrlKey: true });
    wheel(400, { deltaX: 500 });
    const canvas = document.createElement('canvas');
    const dialog = document.createElement('div');
    dialog.setAttribute('role', 'dialog');
    host.append(canvas, dialog);
    wheel(400, {}, canvas);
    wheel(400, {}, dialog);
    expect(steps).toEqual([]);
  });
});
