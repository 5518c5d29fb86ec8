import { useEffect, useRef } from 'react';
import type { HubTarget } from '../../hub/hubTarget';
import { preventsDefault, stageKeyAction } from './stageKeys';
import type { KeyAction } from './stageKeys';

export interface StageKeyHandlers {
  target: HubTarget;
  drawerOpen: boolean;
  focusLayer: HTMLElement | null;
  digitKeys: boolean;
  run: (action: KeyAction) => void;
}

/** The stage's one window key handler, while `active`. Going back waits a tick so a page may claim Escape. */
export function useStageKeys(active: boolean, handlers: StageKeyHandlers): void {
  const latest = useRef(handlers);
  useEffect(() => {
    latest.current = handlers;
  });
  useEffect(() => {
    if (!active) return;
    const onKey = (event: KeyboardEvent) => {
      const { target, drawerOpen, focusLayer, digitKeys, run } = latest.current;
      const focusMarker = focusLayer?.querySelector('[data-focus]') ?? null;
      const action = stageKeyAction(event, { target, drawerOpen, focusMarker, digitKeys });
      if (action === null) return;
      if (preventsDefault(action)) event.preventDefault();
      if (action.kind === 'backUnlessClaimed') {
        window.setTimeout(() => {
          if (!event.defaultPrevented) latest.current.run(action);
        }, 0);
        return;
      }
      run(action);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [active]);
}
