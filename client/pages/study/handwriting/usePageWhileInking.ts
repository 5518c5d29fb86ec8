import { useEffect } from 'react';

const INKING = 'is-inking';

/** While the canvas is open the page's text cannot be selected; the current selection is dropped. */
export function usePageWhileInking() {
  useEffect(() => {
    const root = document.documentElement;
    root.classList.add(INKING);
    window.getSelection()?.removeAllRanges();
    return () => root.classList.remove(INKING);
  }, []);
}
