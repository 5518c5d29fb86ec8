import { describe, expect, it } from 'vitest';
import { createWidgetActionInbox } from './widgetActionInbox';
import type { WidgetActionHandler } from './widgetActionInbox';

function inboxWithHost() {
  let deliver: WidgetActionHandler = () => undefined;
  const inbox = createWidgetActionInbox((handler) => (deliver = handler));
  return { inbox, arrive: (action: string) => deliver(action) };
}

describe('the inbox of widget actions', () => {
  it('holds actions that arrive before anyone handles them and hands them over in order', () => {
    const { inbox, arrive } = inboxWithHost();
    arrive('open');
    arrive('seal');
    const seen: string[] = [];
    inbox.subscribe((action) => seen.push(action));
    arrive('abort');
    expect(seen).toEqual(['open', 'seal', 'abort']);
  });

  it('hands each held action over once and holds again after the handler stops', () => {
    const { inbox, arrive } = inboxWithHost();
    arrive('seal');
    const first: string[] = [];
    inbox.subscribe((action) => first.push(action))();
    arrive('open');
    const second: string[] = [];
    inbox.subscribe((action) => second.push(action));
    expect(first).toEqual(['seal']);
    expect(second).toEqual(['open']);
  });

  it('keeps the newer handler when an older one stops late', () => {
    const { inbox, arrive } = inboxWithHost();
    const old: string[] = [];
    const current: string[] = [];
    const stopOld = inbox.subscribe((action) => old.push(action));
    inbox.subscribe((action) => current.push(action));
    stopOld();
    arrive('open');
    expect(old).toEqual([]);
    expect(current).toEqual(['open']);
  });
});
