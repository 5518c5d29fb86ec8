import { useEffect, useState } from 'react';

/** Below this window width the layout turns narrow. */
const NARROW_MAX_WIDTH_PX = 799;
const NARROW_QUERY = `(max-width: ${NARROW_MAX_WIDTH_PX}px)`;

function isNarrow(): boolean {
  if (typeof window.matchMedia === 'function') return window.matchMedia(NARROW_QUERY).matches;
  return window.innerWidth <= NARROW_MAX_WIDTH_PX;
}

/** True while the window is narrower than 800 px. */
export function useNarrowViewport(): boolean {
  const [narrow, setNarrow] = useState(isNarrow);
  useEffect(() => {
    const update = () => setNarrow(isNarrow());
    if (typeof window.matchMedia === 'function') {
      const query = window.matchMedia(NARROW_QUERY);
      query.addEventListener('change', update);
      return () => query.removeEventListener('change', update);
    }
    window.addEventListener('resize', update);
    return () => window.removeEventListener('resize', update);
  }, []);
  return narrow;
}
