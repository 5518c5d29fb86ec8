import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from '../../core/api/api';
import { ArchitectPage } from './ArchitectPage';
import { chatKey } from './architectKeys';

/** Every drawing of a message's text, in order: a row drawn again draws its text again. */
const drawn: string[] = [];
vi.mock('../../core/a2ui/AgentText', () => ({
  AgentText: ({ content }: { content?: string | null }) => {
    drawn.push(content ?? '');
    return <div>{content}</div>;
  },
}));
// The agent run and the speech audio stay real, so that they reach the stubbed fetch.
vi.mock('../../core/api/api', async (importOriginal) => ({
  api: {
    ...(await importOriginal<typeof import('../../core/api/api')>()).api,
    chatStatus: vi.fn(),
    chatTitle: vi.fn(),
    ttsStatus: vi.fn(),
    getGameProfile: vi.fn(),
    getBoardStats: vi.fn(),
    brightspaceStatus: vi.fn(),
  },
}));
vi.mock('../../core/session/session', () => ({ sessionToken: () => 'token-1', sessionUserId: () => 'u1' }));

const encoder = new TextEncoder();
const data = (event: object) => `data: ${JSON.stringify(event)}\n\n`;
const piece = (delta: string) => data({ type: 'TEXT_MESSAGE_CONTENT', delta });
const history = [
  { id: 'm1', role: 'user', content: 'Primeira pergunta' },
  { id: 'm2', role: 'assistant', content: 'Primeira resposta', tools: [] },
  { id: 'm3', role: 'user', content: 'Segunda pergunta' },
  { id: 'm4', role: 'assistant', content: 'Segunda resposta', tools: [] },
];

/** Frames run only when the test says so. */
let frames = new Map<number, FrameRequestCallback>();
let lastHandle = 0;
const runFrame = () =>
  act(() => {
    const due = [...frames.values()];
    frames = new Map();
    due.forEach((callback) => callback(performance.now()));
  });

/** An answer whose pieces the test hands over one by one. */
function openAnswer() {
  let stream!: ReadableStreamDefaultController<Uint8Array>;
  const body = new ReadableStream<Uint8Array>({ start: (controller) => void (stream = controller) });
  vi.mocked(fetch).mockResolvedValueOnce(new Response(body, { status: 200 }));
  return {
    push: (chunk: string) => act(async () => stream.enqueue(encoder.encode(chunk))),
    end: () => act(async () => stream.close()),
  };
}

async function startRun(text: string) {
  const field = screen.getByRole('textbox', { name: 'Escreva sua mensagem…' });
  fireEvent.change(field, { target: { value: text } });
  fireEvent.keyDown(field, { key: 'Enter' });
  await screen.findByRole('button', { name: 'Parar' });
}

const timesDrawn = (content: string) => drawn.filter((text) => text === content).length;

beforeEach(async () => {
  localStorage.clear();
  localStorage.setItem(chatKey('geral:u1'), JSON.stringify(history));
  drawn.length = 0;
  frames = new Map();
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => {
    frames.set(++lastHandle, callback);
    return lastHandle;
  });
  vi.stubGlobal('cancelAnimationFrame', (handle: number) => frames.delete(handle));
  vi.stubGlobal('fetch', vi.fn<typeof fetch>());
  vi.mocked(api.chatStatus).mockResolvedValue({ online: true });
  vi.mocked(api.chatTitle).mockResolvedValue({ title: 'Conversa' });
  vi.mocked(api.ttsStatus).mockResolvedValue({ enabled: true });
  vi.mocked(api.getGameProfile).mockResolvedValue({ level: 2, stamina_current: 50, stamina_max: 100 });
  vi.mocked(api.getBoardStats).mockResolvedValue({ streak_days: 1, cards_completed_week: 2 });
  vi.mocked(api.brightspaceStatus).mockResolvedValue({ configured: false, valid: false, user: null });
  render(<ArchitectPage />);
  // The page settles first: status, figures and the speech controls arrive and are drawn.
  await waitFor(() => expect(screen.getAllByRole('button', { name: 'ouvir' })).toHaveLength(2));
});
afterEach(cleanup);

vi.setConfig({ testTimeout: 20_000 });

describe('a long conversation while an answer streams', () => {
  it('draws only the streaming message again; the finished ones are left alone', async () => {
    const before = { first: timesDrawn('Primeira resposta'), second: timesDrawn('Segunda pergunta') };
    const answer = openAnswer();
    await startRun('Terceira pergunta');
    await answer.push(data({ type: 'RUN_STARTED' }) + piece('Parte um'));
    await runFrame();
    await answer.push(piece(', parte dois'));
    await runFrame();
    await answer.push(data({ type: 'RUN_FINISHED' }));
    await answer.end();
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Parar' })).toBeNull());

    expect(drawn).toContain('Parte um');
    expect(drawn).toContain('Parte um, parte dois');
    expect(timesDrawn('Primeira resposta')).toBe(before.first);
    expect(timesDrawn('Segunda pergunta')).toBe(before.second);
  });

  it('draws the pieces that arrive between two frames once, and the end of the run at once', async () => {
    const answer = openAnswer();
    await startRun('Terceira pergunta');
    for (const text of ['um', ' dois', ' três']) await answer.push(piece(text));
    expect(drawn.some((text) => text.startsWith('um'))).toBe(false);

    await runFrame();
    expect(drawn.filter((text) => text.startsWith('um'))).toEqual(['um dois três']);

    await answer.push(piece(' quatro') + data({ type: 'RUN_FINISHED' }));
    await answer.end();
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Parar' })).toBeNull());
    expect(screen.getByText('um dois três quatro')).toBeTruthy();
    expect(JSON.parse(localStorage.getItem(chatKey('geral:u1')) ?? '[]').at(-1)).toMatchObject({ content: 'um dois três quatro' });
  });
});
