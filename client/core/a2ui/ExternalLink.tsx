import type { MouseEvent } from 'react';
import { reportNativeError } from '../bridge/nativeError';
import { openExternal } from '../bridge/openExternal';

interface ExternalLinkProps {
  address: string;
  label: string;
}

/**
 * A web address in agent text. It never navigates the app's own view: the click goes to the
 * user's browser through the host, which refuses anything but plain HTTPS.
 */
export function ExternalLink({ address, label }: ExternalLinkProps) {
  const onClick = (event: MouseEvent<HTMLAnchorElement>) => {
    // The document's capture-phase link rule may already have handed this click to the browser.
    if (event.nativeEvent.defaultPrevented) return;
    event.preventDefault();
    openExternal(address).catch(reportNativeError);
  };
  return (
    <a className="a2ui-link" href={address} title={address} target="_blank" rel="noreferrer noopener" onClick={onClick}>
      {label}
    </a>
  );
}
