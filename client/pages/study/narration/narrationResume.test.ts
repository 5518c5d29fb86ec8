import { beforeEach, describe, expect, it } from 'vitest';
import { pollDelay, readResume, resumeKey, saveResume, seekTarget } from './narrationResume';

describe('lesson audio resume point', () => {
  beforeEach(() => localStorage.clear());

  it('keeps one place per user, lesson and narration, and none without a user or narration', () => {
    expect(resumeKey('u1', 'l1', 'op1')).toBe('qv:lesson-audio:u1:l1:op1');
    expect(resumeKey(null, 'l1', 'op1')).toBeNull();
    expect(resumeKey('u1', 'l1', null)).toBeNull();
  });

  it('reads back the stored chapter, position and rate', () => {
    const key = resumeKey('u1', 'l1', 'op1');
    saveResume(key, { part: 2, seconds: 41.5, rate: 1.5 });
    expect(readResume(key, 4)).toEqual({ part: 2, seconds: 41.5, rate: 1.5 });
    // A newer narration of the same lesson starts from the beginning.
    expect(readResume(resumeKey('u1', 'l1', 'op2'), 4)).toEqual({ part: 0, seconds: 0, rate: 1 });
  });

  it.each([
    ['a chapter beyond the chapters', { part: 4, seconds: 10, rate: 1.5 }],
    ['a negative chapter', { part: -1, seconds: 10, rate: 1.5 }],
    ['a fractional chapter', { part: 1.5, seconds: 10, rate: 1.5 }],
  ])('ignores %s', (_name, stored) => {
    localStorage.setItem('qv:lesson-audio:u1:l1:op1', JSON.stringify(stored));
    expect(readResume('qv:lesson-audio:u1:l1:op1', 4)).toEqual({ part: 0, seconds: 0, rate: 1 });
  });

  it('plays an unknown rate at 1 and an unreadable position from 0, keeping the chapter', () => {
    localStorage.setItem('qv:lesson-audio:u1:l1:op1', JSON.stringify({ part: 1, seconds: 'x', rate: 3 }));
    expect(readResume('qv:lesson-audio:u1:l1:op1', 4)).toEqual({ part: 1, seconds: 0, rate: 1 });
    localStorage.setItem('qv:lesson-audio:u1:l1:op1', '{not json');
    expect(readResume('qv:lesson-audio:u1:l1:op1', 4)).toEqual({ part: 0, seconds: 0, rate: 1 });
  });
});

describe('seekTarget', () => {
  it('stops one second before the end and never before the start', () => {
    expect(seekTarget(30, 120)).toBe(30);
    expect(seekTarget(500, 120)).toBe(119);
    expect(seekTarget(-5, 120)).toBe(0);
    expect(seekTarget(10, 0.5)).toBe(0);
  });
});

describe('pollDelay', () => {
  it('backs off by 2 s a failure up to 15 s', () => {
    expect([0, 1, 2, 3, 6, 7, 20].map(pollDelay)).toEqual([2000, 4000, 6000, 8000, 14000, 15000, 15000]);
  });
});
