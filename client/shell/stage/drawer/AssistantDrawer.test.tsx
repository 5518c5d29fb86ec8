import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { homeTarget } from '../../hub/hubTarget';
import { AssistantDrawer } from './AssistantDrawer';

function Conversation({ loaded }: { loaded: boolean }) {
  return loaded ? <textarea aria-label="Mensagem" /> : <p>Chamando o assistente…</p>;
}

function drawer(open: boolean, loaded: boolean) {
  return (
    <AssistantDrawer
      open={open}
      target={homeTarget()}
      page={<Conversation loaded={loaded} />}
      onClose={vi.fn()}
      onCorridor={vi.fn()}
    />
  );
}

describe('the drawer and the focus', () => {
  let opener: HTMLButtonElement;
  beforeEach(() => {
    vi.useFakeTimers();
    opener = document.createElement('button');
    document.body.append(opener);
    opener.focus();
  });
  afterEach(() => {
    cleanup();
    opener.remove();
    vi.useRealTimers();
  });

  it('gives the focus to the conversation field once it has loaded, and back to the opener on closing', async () => {
    const view = render(drawer(false, false));
    view.rerender(drawer(true, false));
    act(() => vi.advanceTimersByTime(500));
    expect(document.activeElement).toBe(opener);

    view.rerender(drawer(true, true));
    await act(async () => {});
    expect(document.activeElement?.tagName).toBe('TEXTAREA');

    view.rerender(drawer(false, true));
    expect(document.activeElement).toBe(opener);
  });

  it('leaves the focus alone when the user has moved it before the conversation loads', async () => {
    const elsewhere = document.createElement('input');
    document.body.append(elsewhere);
    const view = render(drawer(false, false));
    view.rerender(drawer(true, false));
    act(() => vi.advanceTimersByTime(500));
    elsewhere.focus();

    view.rerender(drawer(true, true));
    await act(async () => {});
    expect(document.activeElement).toBe(elsewhere);
    elsewhere.remove();
  });
});
