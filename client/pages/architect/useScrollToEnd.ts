import { useEffect, useRef } from 'react';
import type { RefObject } from 'react';

/**
 * Keeps a scrolling list at its end whenever `content` changes. However many changes a frame
 * brings (an answer streams in many small pieces), the list is measured and scrolled once, in the
 * next frame, for the latest of them. The move is smooth, except when another conversation is
 * shown (`shownId`): its end is shown at once rather than after a glide through its history.
 */
export function useScrollToEnd(list: RefObject<HTMLElement | null>, content: unknown, shownId: string): void {
  const scrolledId = useRef<string | null>(null);

  useEffect(() => {
    const frame = requestAnimationFrame(() => {
      const element = list.current;
      if (!element) return;
      const arriving = scrolledId.current !== shownId;
      scrolledId.current = shownId;
      element.scrollTo?.({ top: element.scrollHeight, behavior: arriving ? 'instant' : 'smooth' });
    });
    return () => cancelAnimationFrame(frame);
  }, [list, content, shownId]);
}
