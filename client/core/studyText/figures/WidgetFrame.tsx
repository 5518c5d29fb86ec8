import { useMemo } from 'react';
import { pageNonce, WIDGET_FRAME_POLICY, widgetDocument, widgetHeight } from './widgetDocument';

/** Not in React's attribute types yet; the browser reads it as the policy the frame demands. */
const FRAME_POLICY_ATTRIBUTE: Record<string, string> = { csp: WIDGET_FRAME_POLICY };

/**
 * A lesson's interactive page in a frame that may run its scripts and nothing else: an opaque
 * origin with no way to the app's page, storage, bridge or the network, and no navigation.
 */
export function WidgetFrame({ html, height, title }: { html: unknown; height: unknown; title: string }) {
  const frameDocument = useMemo(() => widgetDocument(html, pageNonce(document)), [html]);
  if (frameDocument === null) return null;
  return (
    <iframe
      className="study-widget"
      title={title}
      sandbox="allow-scripts"
      referrerPolicy="no-referrer"
      srcDoc={frameDocument}
      height={widgetHeight(height)}
      {...FRAME_POLICY_ATTRIBUTE}
    />
  );
}
