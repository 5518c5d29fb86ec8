import { numberOr } from './figureData';

/** Longer widgets are cut; a lesson's widget is a small page, not an application. */
export const WIDGET_MAX_CHARACTERS = 30_000;

/**
 * The policy the widget's own document carries: it may run its inline scripts and styles and show
 * data images and fonts, and reach nothing else, neither the network nor another page.
 */
export const WIDGET_DOCUMENT_POLICY = "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:; font-src data:";

/** The frame's dark ground and light text, under whatever the widget brings. */
const WIDGET_GROUND = 'html{color-scheme:dark;background:#0f172a;color:#e2e8f0}';

/** The policy the frame holding a widget asks of whatever it loads. */
export const WIDGET_FRAME_POLICY = "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:";

export function widgetHeight(value: unknown): number {
  return Math.min(640, Math.max(200, numberOr(value, 380)));
}

/** The widget's text as the frame gets it, or null when it holds no markup and shows nothing. */
function widgetText(html: unknown): string | null {
  if (typeof html !== 'string') return null;
  const text = html.slice(0, WIDGET_MAX_CHARACTERS);
  return text.includes('<') ? text : null;
}

export function showsWidget(html: unknown): boolean {
  return widgetText(html) !== null;
}

/**
 * The document a widget's frame shows, or null when its text holds no markup. A frame's document
 * made from text also lives under the page's own policy, which lets in only scripts and style
 * elements that carry the page's nonce: the widget's get it, so they can run inside the sandbox.
 * The text is parsed as an inert template, so none of its styles or scripts touch this page; what
 * it had in a head goes in the body, where browsers apply styles and run scripts alike.
 */
export function widgetDocument(html: unknown, pageNonce: string | null): string | null {
  const text = widgetText(html);
  if (text === null) return null;
  const template = document.createElement('template');
  template.innerHTML = text;
  if (pageNonce) {
    for (const element of template.content.querySelectorAll('script, style')) element.setAttribute('nonce', pageNonce);
  }
  const policy = `<meta http-equiv="Content-Security-Policy" content="${WIDGET_DOCUMENT_POLICY}">`;
  const ground = `<meta name="color-scheme" content="dark"><style${pageNonce ? ` nonce="${pageNonce}"` : ''}>${WIDGET_GROUND}</style>`;
  return `<!doctype html><html><head>${policy}${ground}</head><body>${template.innerHTML}</body></html>`;
}

/** The nonce the page's own scripts carry, if the page was served with one. */
export function pageNonce(document: Document): string | null {
  const carrier = document.querySelector<HTMLElement>('meta[property="csp-nonce"], script[nonce]');
  // Browsers hide the attribute once the page has loaded; the property keeps the value.
  return carrier?.nonce || carrier?.getAttribute('nonce') || null;
}
