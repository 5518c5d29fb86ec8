import { describe, expect, it, vi } from 'vitest';
import { openTicketedSource } from './ticketedSource';
import { FakeStreamSource } from '../testing/fakeStreamSource';

/** A ticketed source over a ticket the test hands out or refuses by hand. */
function fixture() {
  let settle: { give: (ticket: string) => void; refuse: () => void } | null = null;
  const opened: FakeStreamSource[] = [];
  const source = openTicketedSource(
    () => new Promise<string>((give, refuse) => (settle = { give, refuse: () => refuse(new Error('401')) })),
    (ticket) => {
      const inner = new FakeStreamSource(`/events/stream?ticket=${ticket}`);
      opened.push(inner);
      return inner;
    },
  );
  return { source, opened, settle: () => settle! };
}

describe('a source opened with a stream ticket', () => {
  it('opens the real source with the ticket and hands it the listeners added before and after', async () => {
    const f = fixture();
    const heard: string[] = [];
    f.source.addEventListener('open', () => heard.push('open, added before'));
    f.settle().give('k-1');
    await Promise.resolve();
    f.source.addEventListener('message', (event) => heard.push(`message ${event.data}`));
    expect(f.opened.map((inner) => inner.url)).toEqual(['/events/stream?ticket=k-1']);
    f.opened[0]!.open();
    f.opened[0]!.emit('message', 'x');
    expect(heard).toEqual(['open, added before', 'message x']);
    f.source.close();
    expect(f.opened[0]!.closed).toBe(true);
  });

  it('never opens when closed before the ticket comes', async () => {
    const f = fixture();
    f.source.close();
    f.settle().give('k-1');
    await Promise.resolve();
    expect(f.opened).toEqual([]);
  });

  it('reads a refused ticket as its own error, so the stream backs off and retries', async () => {
    const f = fixture();
    const errors = vi.fn();
    f.source.addEventListener('error', errors);
    f.settle().refuse();
    await Promise.resolve();
    await Promise.resolve();
    expect(errors).toHaveBeenCalledTimes(1);
    expect(f.opened).toEqual([]);
  });
});
