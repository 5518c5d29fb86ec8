import { useEffect, useRef, useSyncExternalStore } from 'react';
import type { StreamEvent, StreamStatus } from './streamEvent';
import { eventStream } from './windowStream';

/** Calls the latest `callback` with every event of the window's stream while the view lives. */
export function useStreamEvents(callback: (event: StreamEvent) => void): void {
  const latest = useRef(callback);
  useEffect(() => {
    latest.current = callback;
  });
  useEffect(() => eventStream.subscribe((event) => latest.current(event)), []);
}

/** The stream's status, re-rendering the view when it changes. */
export function useStreamStatus(): StreamStatus {
  return useSyncExternalStore(eventStream.subscribeStatus, eventStream.getStatus);
}
