import { describe, expect, it } from 'vitest';
import { corridorOf } from '../../hub/corridors';
import { HOME_POSE, poseAt, shelfPosition } from '../../hub/geometry';
import { easeInOutCubic, easeOutCubic, easeOutQuart, easeToward, smoothstep } from './easing';
import { flightFrame, flightPosition, planFlight } from './flight';
import { openingDistance, revealRadius } from './intro';
import { standbyPosition } from './standby';

const shelfPose = (arm: Parameters<typeof corridorOf>[0], index: number) =>
  poseAt(shelfPosition(corridorOf(arm), index), corridorOf(arm));

describe('easings', () => {
  it.each([
    ['cubic in-out', easeInOutCubic, [0, 0.25, 0.5, 0.75, 1], [0, 0.0625, 0.5, 0.9375, 1]],
    ['out-cubic', easeOutCubic, [0, 0.5, 1], [0, 0.875, 1]],
    ['out-quart', easeOutQuart, [0, 0.5, 1], [0, 0.9375, 1]],
  ] as const)('%s passes through its known points', (_name, ease, xs, ys) => {
    xs.forEach((x, i) => expect(ease(x)).toBeCloseTo(ys[i] ?? Number.NaN, 6));
  });

  it('smoothstep clamps outside its edges and is 0.5 halfway', () => {
    expect(smoothstep(1.6, 5.8, 0)).toBe(0);
    expect(smoothstep(1.6, 5.8, 9)).toBe(1);
    expect(smoothstep(2, 4, 3)).toBeCloseTo(0.5, 9);
  });

  it('eases by the exponential share of the gap, and jumps to the target without motion', () => {
    expect(easeToward(0, 1, 1, Math.log(2), true)).toBeCloseTo(0.5, 9);
    expect(easeToward(0, 1, 0.016, 5.5, false)).toBe(1);
  });
});

describe('flights', () => {
  it('moving along one corridor goes straight and keeps within 700..1650 ms', () => {
    const plan = planFlight(shelfPose('trabalho', 0), shelfPose('trabalho', 1));
    expect(plan.turning).toBe(false);
    expect(plan.durationMs).toBe(620 + 16 * 10);
    expect(plan.slide).toBeCloseTo(10 / 55, 9);
    expect(planFlight(shelfPose('trabalho', 0), shelfPose('trabalho', 3)).durationMs).toBe(620 + 16 * 30);
    expect(planFlight(shelfPose('trabalho', 0), shelfPose('trabalho', 40)).durationMs).toBe(1650);
  });

  it('a turn between corridors swings through the hub with the most slide', () => {
    const from = shelfPose('estudo', 1);
    const to = shelfPose('objetivos', 1);
    const plan = planFlight(from, to);
    expect(plan.turning).toBe(true);
    expect(plan.slide).toBe(0.4);
    const middle = flightPosition(from.position, to.position, true, 0.5);
    const straightMiddle = flightPosition(from.position, to.position, false, 0.5);
    expect(Math.hypot(...middle)).toBeLessThan(0.4 * Math.hypot(...straightMiddle));
    expect(flightPosition(from.position, to.position, true, 0)).toEqual(from.position);
    expect(flightPosition(from.position, to.position, true, 1)).toEqual(to.position);
  });

  it('leaving the Núcleo for a shelf straight ahead is not a turn', () => {
    expect(planFlight(HOME_POSE, shelfPose('assistente', 0)).turning).toBe(false);
  });

  it('widens the view and slides the strands most in the middle of the flight', () => {
    const plan = planFlight(shelfPose('estudo', 0), shelfPose('objetivos', 0));
    expect(flightFrame(plan, 0)).toMatchObject({ travel: 0, slide: 0, fovWidenDeg: 0, position: 0, orientation: 0 });
    const middle = flightFrame(plan, 0.5);
    expect(middle.travel).toBeCloseTo(1, 9);
    expect(middle.fovWidenDeg).toBeCloseTo(9, 9);
    expect(middle.slide).toBeCloseTo(0.4, 9);
    expect(flightFrame(plan, 0.05).orientation).toBe(0);
    expect(flightFrame(plan, 1).position).toBe(1);
  });
});

describe('intros and standby', () => {
  it('opening intros close in on the stand-off', () => {
    expect(openingDistance('full', 0)).toBe(74);
    expect(openingDistance('short', 0)).toBe(20);
    expect(openingDistance('full', 1)).toBe(0);
  });

  it.each([
    ['pending', 0, true, 0],
    ['full', 0.1, true, 0],
    ['full', 1, true, 240],
    ['short', 0, true, 26],
    ['short', 1, true, 266],
    ['standby', 0.3, true, 1000],
    ['full', 0.3, false, 1000],
  ] as const)('reveal radius in %s at %s (running %s) is %s', (state, t, running, radius) => {
    expect(revealRadius(state, t, running)).toBeCloseTo(radius, 6);
  });

  it('the standby orbit starts at angle 0.55 and keeps to its ellipse', () => {
    const [x, y, z] = standbyPosition(0);
    expect(x).toBeCloseTo(46 * Math.sin(0.55), 9);
    expect(y).toBe(14);
    expect(z).toBeCloseTo(78 * Math.cos(0.55), 9);
    const later = standbyPosition(40);
    expect((later[0] / 46) ** 2 + (later[2] / 78) ** 2).toBeCloseTo(1, 9);
    expect(Math.atan2(later[0] / 46, later[2] / 78)).toBeCloseTo(0.55 + 0.045 * 40, 9);
  });
});
