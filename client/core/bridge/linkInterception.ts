import { reportNativeError } from './nativeError';
import { openExternal } from './openExternal';

/** The HTTPS address on another origin that a click on `target` would follow, if any. */
export function externalLinkOf(target: EventTarget | null, location: Location): string | null {
  if (!(target instanceof Element)) return null;
  const link = target.closest('a[href]');
  if (!link || link.hasAttribute('download')) return null;
  let url: URL;
  try {
    url = new URL(link.getAttribute('href') ?? '', location.href);
  } catch {
    return null;
  }
  return url.protocol === 'https:' && url.origin !== location.origin ? url.href : null;
}

/**
 * Sends clicks on HTTPS links to other origins to the user's browser, so that the app's own view
 * never leaves the app. Runs in the capture phase, before any page handler. Answers the way to stop.
 */
export function interceptExternalLinks(doc: Document): () => void {
  const onClick = (event: MouseEvent) => {
    const address = externalLinkOf(event.target, doc.location);
    if (address === null) return;
    event.preventDefault();
    openExternal(address).catch(reportNativeError);
  };
  doc.addEventListener('click', onClick, true);
  return () => doc.removeEventListener('click', onClick, true);
}
