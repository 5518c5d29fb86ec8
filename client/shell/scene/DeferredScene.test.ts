import { afterEach, describe, expect, it } from 'vitest';
import { homeTarget } from '../hub/hubTarget';
import { DeferredScene } from './DeferredScene';
import type { SlotSpec, TesseractScene } from './TesseractScene';

const spec: SlotSpec = { role: 'label', position: [0, 0, 0], quaternion: [0, 0, 0, 1], className: 'slot-mouth' };

/** A scene that writes down what it is asked. */
function recordingScene(calls: string[]): TesseractScene {
  const record = (name: string) => (...args: unknown[]) => {
    calls.push(`${name}(${args.map((arg) => (typeof arg === 'object' && arg && 'slot' in arg ? (arg as { slot: string }).slot : String(arg))).join(',')})`);
  };
  return {
    focusLayer: document.createElement('div'),
    target: null,
    flying: true,
    setAccent: record('setAccent'),
    addSlot: (id: string) => {
      calls.push(`addSlot(${id})`);
      return document.createElement('div');
    },
    updateSlot: record('updateSlot'),
    removeSlot: record('removeSlot'),
    go: record('go'),
    startIntro: record('startIntro'),
    skipIntro: record('skipIntro'),
    standby: record('standby'),
    capture: () => true,
    setArmFade: record('setArmFade'),
    setVivid: record('setVivid'),
    setMoving: record('setMoving'),
    dispose: record('dispose'),
  };
}

let host: HTMLElement;
let arrivals: string[];

afterEach(() => host?.remove());

function deferred(): DeferredScene {
  host = document.createElement('div');
  document.body.append(host);
  arrivals = [];
  return new DeferredScene(host, { arrived: (target) => arrivals.push(target.slot) });
}

describe('the scene while its code loads', () => {
  it('hands out the focus layer and slot elements at once and passes them on to the scene that takes over', () => {
    const scene = deferred();
    expect(host.contains(scene.focusLayer)).toBe(true);
    const slot = scene.addSlot('mouth/estudo', spec);
    expect(slot.dataset.slot).toBe('mouth/estudo');
    expect(slot.inert).toBe(true);
    scene.updateSlot('mouth/estudo', { className: 'slot-mouth is-closed' });
    scene.addSlot('mouth/acervo', spec);
    scene.removeSlot('mouth/acervo');
    const { focusLayer, slots } = scene.parts;
    expect(focusLayer).toBe(scene.focusLayer);
    expect([...slots.keys()]).toEqual(['mouth/estudo']);
    expect(slots.get('mouth/estudo')).toEqual({ element: slot, spec: { ...spec, className: 'slot-mouth is-closed' } });
  });

  it('replays the calls in their order once the scene is attached, and forwards later ones', () => {
    const scene = deferred();
    const calls: string[] = [];
    scene.setMoving(true);
    scene.standby();
    scene.go(homeTarget(), true);
    scene.startIntro('full');
    expect(scene.target?.slot).toBe('home');
    expect(scene.flying).toBe(false);
    scene.attach(recordingScene(calls));
    expect(calls).toEqual(['setMoving(true)', 'standby()', 'go(home,true)', 'startIntro(full)']);
    scene.setVivid(true);
    scene.addSlot('mouth/voce', spec);
    expect(calls.slice(4)).toEqual(['setVivid(true)', 'addSlot(mouth/voce)']);
    expect(scene.flying).toBe(true);
  });

  it('arrives at once with the cell formed until the scene is there', async () => {
    const scene = deferred();
    scene.standby();
    expect(scene.focusLayer.dataset.formed).toBe('0');
    scene.go(homeTarget());
    expect(scene.focusLayer.dataset.formed).toBe('1');
    await Promise.resolve();
    expect(arrivals).toEqual(['home']);
    scene.attach(recordingScene([]));
    scene.go(homeTarget());
    await Promise.resolve();
    expect(arrivals).toEqual(['home']);
  });

  it('declines a dive until the scene is there, so a login goes straight in', () => {
    const scene = deferred();
    expect(scene.capture({ left: 0, top: 0, width: 10, height: 10 })).toBe(false);
    scene.attach(recordingScene([]));
    expect(scene.capture({ left: 0, top: 0, width: 10, height: 10 })).toBe(true);
  });

  it('drops what it held when disposed before the scene came', () => {
    const scene = deferred();
    scene.go(homeTarget());
    scene.dispose();
    expect(scene.isDisposed).toBe(true);
    expect(host.childElementCount).toBe(0);
    expect(host.classList.contains('tess')).toBe(false);
  });
});
