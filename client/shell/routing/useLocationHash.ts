import { useSyncExternalStore } from 'react';

function subscribe(onChange: () => void): () => void {
  window.addEventListener('hashchange', onChange);
  return () => window.removeEventListener('hashchange', onChange);
}

const currentHash = () => window.location.hash;

/** The window's URL hash, re-rendering the view whenever it changes. */
export function useLocationHash(): string {
  return useSyncExternalStore(subscribe, currentHash);
}
