import { useEffect, useRef } from 'react';
import { LiveRefresh } from './LiveRefresh';
import { StreamTiming } from './streamTiming';
import { eventStream } from './windowStream';

const NO_KINDS: readonly string[] = [];

/** Keeps a `LiveRefresh` of the latest `load` for as long as the view lives. */
export function useLiveRefresh(
  load: () => unknown,
  kinds: readonly string[] = NO_KINDS,
  periodMs: number = StreamTiming.refreshPeriodMs,
): void {
  const latest = useRef(load);
  useEffect(() => {
    latest.current = load;
  });
  const kindsKey = JSON.stringify(kinds);
  useEffect(() => {
    const refresh = new LiveRefresh(() => latest.current(), JSON.parse(kindsKey) as string[], periodMs, eventStream);
    return () => refresh.dispose();
  }, [kindsKey, periodMs]);
}
