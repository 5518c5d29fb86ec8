import type { StreamSource } from '../stream/EventStream';

/**
 * An event source the test drives by hand. Unlike a real one it still delivers after `close`,
 * so that tests can show that a replaced source is no longer heard.
 */
export class FakeStreamSource implements StreamSource {
  closed = false;
  private readonly listeners = new Map<string, ((event: MessageEvent) => void)[]>();

  constructor(readonly url: string) {}

  addEventListener(type: string, listener: (event: MessageEvent) => void): void {
    this.listeners.set(type, [...(this.listeners.get(type) ?? []), listener]);
  }

  close(): void {
    this.closed = true;
  }

  emit(type: string, data?: string): void {
    for (const listener of this.listeners.get(type) ?? []) listener(new MessageEvent(type, { data }));
  }

  open(): void {
    this.emit('open');
  }

  fail(): void {
    this.emit('error');
  }

  message(event: unknown): void {
    this.emit('message', typeof event === 'string' ? event : JSON.stringify(event));
  }

  status(data: string): void {
    this.emit('stream-status', data);
  }
}
