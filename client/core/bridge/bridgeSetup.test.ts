import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost } from '../testing/fakeHost';
import type { FakeHost } from '../testing/fakeHost';
import { setUpBridge } from './bridgeSetup';

let host: FakeHost;
let stopBridge: () => void;

beforeEach(() => {
  host = installFakeHost();
  stopBridge = setUpBridge();
});

afterEach(() => {
  stopBridge();
  host.uninstall();
  document.body.replaceChildren();
});

/**
 * Clicks a link built from `attributes`; answers whether the web view would still follow it.
 * The test itself then stops the navigation, which the test document cannot carry out.
 */
function clickLink(attributes: Record<string, string>): boolean {
  const link = document.createElement('a');
  for (const [name, value] of Object.entries(attributes)) link.setAttribute(name, value);
  const label = document.createElement('span');
  label.textContent = 'abrir';
  link.append(label);
  document.body.append(link);
  let followed = false;
  const settle = (event: Event) => {
    followed = !event.defaultPrevented;
    event.preventDefault();
  };
  document.addEventListener('click', settle);
  label.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
  document.removeEventListener('click', settle);
  return followed;
}

describe('links', () => {
  it('opens an HTTPS link to another origin in the browser and keeps the view where it is', async () => {
    const followed = clickLink({ href: 'https://arxiv.org/abs/1706.03762' });
    expect(followed).toBe(false);
    await expect.poll(() => host.calls).toEqual([
      { command: 'open_url', args: { url: 'https://arxiv.org/abs/1706.03762' } },
    ]);
  });

  it.each([
    ['a download', { href: 'https://example.com/file.pdf', download: '' }],
    ['a link to the app\'s own origin', { href: `${window.location.origin}/#/study` }],
    ['a relative link', { href: '#/game' }],
    ['a plain HTTP link', { href: 'http://example.com/' }],
    ['a mail link', { href: 'mailto:ana@example.com' }],
    ['an anchor without an address', { name: 'top' }],
  ])('leaves %s alone', async (_case, attributes) => {
    expect(clickLink(attributes)).toBe(true);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(host.calls).toEqual([]);
  });

  it('reports a refused link on the native error channel', async () => {
    const reported: string[] = [];
    const onError = (event: Event) => reported.push((event as CustomEvent<string>).detail);
    window.addEventListener('native:error', onError);
    clickLink({ href: 'https://ana:segredo@example.com/' });
    await expect.poll(() => reported).toEqual(['Link externo inválido.']);
    expect(host.calls).toEqual([]);
    window.removeEventListener('native:error', onError);
  });

  it('runs before the page\'s own handlers, which see the click already cancelled', () => {
    let seenCancelled: boolean | null = null;
    const pageHandler = (event: Event) => (seenCancelled = event.defaultPrevented);
    document.body.addEventListener('click', pageHandler);
    clickLink({ href: 'https://example.com/' });
    document.body.removeEventListener('click', pageHandler);
    expect(seenCancelled).toBe(true);
  });
});

describe('window focus', () => {
  it('sends "native:resume" before the focus reaches anyone else', () => {
    const seen: string[] = [];
    const record = (event: Event) => seen.push(event.type);
    window.addEventListener('focus', record);
    window.addEventListener('native:resume', record);
    window.dispatchEvent(new FocusEvent('focus'));
    document.body.append(document.createElement('input'));
    document.body.querySelector('input')!.dispatchEvent(new FocusEvent('focus'));
    window.removeEventListener('focus', record);
    window.removeEventListener('native:resume', record);
    expect(seen).toEqual(['native:resume', 'focus']);
  });

  it('stops when the bridge is taken down', () => {
    stopBridge();
    const seen: string[] = [];
    const record = (event: Event) => seen.push(event.type);
    window.addEventListener('native:resume', record);
    window.dispatchEvent(new FocusEvent('focus'));
    window.removeEventListener('native:resume', record);
    expect(seen).toEqual([]);
  });
});
