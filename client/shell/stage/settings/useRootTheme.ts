import { useSyncExternalStore } from 'react';

function subscribe(onChange: () => void): () => void {
  const observer = new MutationObserver(onChange);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
  return () => observer.disconnect();
}

const rootTheme = () => document.documentElement.dataset.theme ?? '';

/** The theme on the root element, following every change. */
export function useRootTheme(): string {
  return useSyncExternalStore(subscribe, rootTheme);
}
