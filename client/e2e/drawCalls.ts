import type { Page } from 'playwright-core';

/**
 * An init script that counts the page's WebGL draw calls, so a still scene can be shown to draw
 * nothing. Runs in the page: it must not use anything from this module's scope.
 */
export function countDrawCalls(): void {
  const counter = window as unknown as { __draws: number };
  counter.__draws = 0;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced'] as const) {
    const original = proto[name] as (...args: unknown[]) => void;
    Object.defineProperty(proto, name, {
      value(this: WebGL2RenderingContext, ...args: unknown[]) {
        counter.__draws += 1;
        return original.apply(this, args);
      },
    });
  }
}

/** The draw calls counted so far in the page. */
export const drawCalls = (page: Page): Promise<number> =>
  page.evaluate(() => (window as unknown as { __draws: number }).__draws);
