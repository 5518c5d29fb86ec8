import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from '../../core/api/api';
import { ArchitectPage } from './ArchitectPage';
import { readMessages, readSessions } from './conversationStore';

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
    brightspaceConnect: vi.fn(),
    brightspaceDisconnect: vi.fn(),
  },
}));
vi.mock('../../core/session/session', () => ({
  sessionToken: () => 'token-1',
  sessionUserId: () => 'u1',
}));

const GENERAL = 'geral:u1';
const encoder = new TextEncoder();
const data = (event: object) => `data: ${JSON.stringify(event)}\n\n`;

/** A streamed answer; `cut` makes the stream fail after its chunks instead of ending. */
function streamed(chunks: string[], { cut = false } = {}): Response {
  const pending = [...chunks];
  const body = new ReadableStream<Uint8Array>({
    pull(controller) {
      const chunk = pending.shift();
      if (chunk !== undefined) controller.enqueue(encoder.encode(chunk));
      else if (cut) controller.error(new TypeError('network error'));
      else controller.close();
    },
  });
  return new Response(body, { status: 200, headers: { 'Content-Type': 'text/event-stream' } });
}

const createCardRun = [
  data({ type: 'RUN_STARTED' }),
  data({ type: 'TOOL_CALL_START', toolCallId: 'c1', toolCallName: 'create_card' }),
  data({ type: 'TOOL_CALL_ARGS', toolCallId: 'c1', delta: '{"title":"Revisar relatório"}' }),
  data({ type: 'TOOL_CALL_RESULT', toolCallId: 'c1', content: '✅ Tarefa criada: Revisar relatório' }),
  data({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Criei a tarefa ' }),
  data({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Revisar relatório.' }),
  data({ type: 'RUN_FINISHED' }),
];

const fetchMock = vi.fn<typeof fetch>();
const runBodies = () =>
  fetchMock.mock.calls.map(([, init]) => JSON.parse(String(init?.body)) as { threadId: string; messages: { role: string; content: string }[] });

function composer() {
  return screen.getByRole('textbox', { name: 'Escreva sua mensagem…' });
}
async function send(text: string) {
  fireEvent.change(composer(), { target: { value: text } });
  fireEvent.keyDown(composer(), { key: 'Enter' });
  await waitFor(() => expect(screen.queryByRole('button', { name: 'Parar' })).toBeNull(), { timeout: 5_000 });
}

// The machine running the tests is shared: the first render of the page loads its whole view tree.
vi.setConfig({ testTimeout: 20_000 });

beforeEach(() => {
  localStorage.clear();
  vi.stubGlobal('fetch', fetchMock);
  fetchMock.mockReset();
  vi.mocked(api.chatStatus).mockResolvedValue({ online: true });
  vi.mocked(api.chatTitle).mockResolvedValue({ title: 'Relatório' });
  vi.mocked(api.ttsStatus).mockResolvedValue({ enabled: false });
  vi.mocked(api.getGameProfile).mockResolvedValue({ level: 4, stamina_current: 7, stamina_max: 10 });
  vi.mocked(api.getBoardStats).mockResolvedValue({ streak_days: 0, cards_completed_week: 3 });
  vi.mocked(api.brightspaceStatus).mockResolvedValue({ configured: false, valid: false, user: null });
});
afterEach(cleanup);

describe('a run in the open conversation', () => {
  it('streams the answer with its tool panel, sends only the newest message, and stores both', async () => {
    fetchMock.mockResolvedValueOnce(streamed(createCardRun)).mockResolvedValueOnce(streamed(createCardRun));
    render(<ArchitectPage />);
    await send('crie uma tarefa Revisar relatório');
    await send('e outra');

    const [url, init] = fetchMock.mock.calls[1]!;
    expect(String(url)).toMatch(/\/api\/v1\/chat\/agui$/);
    expect(new Headers(init?.headers).get('Authorization')).toBe('Bearer token-1');
    expect(runBodies()[1]).toMatchObject({
      threadId: GENERAL,
      messages: [{ role: 'user', content: 'e outra' }],
      tools: [],
      context: [],
      state: {},
      forwardedProps: {},
    });
    expect(runBodies()[1]!.messages).toHaveLength(1);

    const panels = screen.getAllByText('Criar tarefa');
    expect(panels).toHaveLength(2);
    expect(panels[0]!.closest('.tool-panel')).toHaveProperty('className', 'tool-panel is-write is-ok');
    expect(screen.getAllByRole('button', { name: /Abrir Tarefas/ })).toHaveLength(2);
    expect(screen.getAllByText('Criei a tarefa Revisar relatório.')).toHaveLength(2);
    expect(readMessages(GENERAL).map((message) => [message.role, message.content])).toEqual([
      ['user', 'crie uma tarefa Revisar relatório'],
      ['assistant', 'Criei a tarefa Revisar relatório.'],
      ['user', 'e outra'],
      ['assistant', 'Criei a tarefa Revisar relatório.'],
    ]);
    expect(api.chatTitle).not.toHaveBeenCalled();
  });

  it('shows what the user typed as text, never as markup', async () => {
    fetchMock.mockResolvedValueOnce(streamed([data({ type: 'TEXT_MESSAGE_CONTENT', delta: '<b>oi</b>' }), data({ type: 'RUN_FINISHED' })]));
    const { container } = render(<ArchitectPage />);
    await send('<img src=x onerror="alert(1)">');
    expect(screen.getByText('<img src=x onerror="alert(1)">')).toBeTruthy();
    expect(screen.getByText('<b>oi</b>')).toBeTruthy();
    expect(container.querySelector('.chat-list img, .chat-list b')).toBeNull();
  });

  it('titles a new conversation from its first answer, once', async () => {
    fetchMock.mockImplementation(async () => streamed(createCardRun));
    render(<ArchitectPage />);
    fireEvent.click(screen.getByRole('button', { name: '+ Nova conversa' }));
    await send('crie uma tarefa');
    await screen.findByRole('heading', { name: 'Relatório' });
    await send('de novo');
    expect(api.chatTitle).toHaveBeenCalledTimes(1);
    expect(api.chatTitle).toHaveBeenCalledWith('crie uma tarefa', 'Criei a tarefa Revisar relatório.');
    expect(readSessions().find((entry) => entry.title === 'Relatório')).toMatchObject({ titled: true, titleEdited: false });
  });

  it('on a 401 asks for a new sign-in and keeps the conversation', async () => {
    const unauthorized = vi.fn();
    window.addEventListener('auth:unauthorized', unauthorized);
    fetchMock.mockResolvedValueOnce(new Response('{}', { status: 401 }));
    render(<ArchitectPage />);
    await send('status');
    window.removeEventListener('auth:unauthorized', unauthorized);
    expect(await screen.findByText('Sua sessão expirou. Entre novamente.')).toBeTruthy();
    expect(unauthorized).toHaveBeenCalledTimes(1);
    expect((unauthorized.mock.calls[0]![0] as CustomEvent).detail).toEqual({ status: 401 });
    expect(readMessages(GENERAL).map((message) => message.content)).toEqual(['status', '']);
  });

  it.each([
    ['a text detail', new Response(JSON.stringify({ detail: 'Agente ocupado' }), { status: 503 }), 'Agente ocupado'],
    ['a detail with a message', new Response(JSON.stringify({ detail: { message: 'Limite diário' } }), { status: 429 }), 'Limite diário'],
    ['a body that is not JSON', new Response('<html>', { status: 502 }), 'Não foi possível enviar a mensagem (HTTP 502).'],
    ['no body at all', new Response(null, { status: 200 }), 'Não foi possível enviar a mensagem (HTTP 200).'],
  ])('a refused run with %s shows why', async (_, response, text) => {
    fetchMock.mockResolvedValueOnce(response);
    render(<ArchitectPage />);
    await send('status');
    expect(await screen.findByText(text)).toBeTruthy();
  });

  it('a stream that breaks keeps the partial answer, and a retry resends only the last user message', async () => {
    fetchMock
      .mockResolvedValueOnce(streamed([data({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Começando a resp' })], { cut: true }))
      .mockResolvedValueOnce(streamed([data({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Resposta inteira.' }), data({ type: 'RUN_FINISHED' })]));
    render(<ArchitectPage />);
    await send('resuma meu dia');
    expect(screen.getByText('Começando a resp')).toBeTruthy();
    const error = screen.getByText('tevra interrompeu a transmissão.');
    fireEvent.click(within(error).getByRole('button', { name: 'Tentar de novo' }));
    await screen.findByText('Resposta inteira.');
    expect(screen.queryByText('Começando a resp')).toBeNull();
    expect(runBodies()[1]!.messages).toEqual([expect.objectContaining({ role: 'user', content: 'resuma meu dia' })]);
    expect(readMessages(GENERAL).map((message) => message.content)).toEqual(['resuma meu dia', 'Resposta inteira.']);
  });

  it('stopping a run says the user interrupted it', async () => {
    fetchMock.mockImplementationOnce(
      (_, init) =>
        new Promise((_resolve, reject) =>
          init?.signal?.addEventListener('abort', () => reject(new DOMException('Aborted', 'AbortError'))),
        ),
    );
    render(<ArchitectPage />);
    fireEvent.change(composer(), { target: { value: 'algo longo' } });
    fireEvent.keyDown(composer(), { key: 'Enter' });
    expect(screen.getByText('Preparando sua resposta…')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Parar' }));
    expect(await screen.findByText('Interrompido por você.')).toBeTruthy();
  });
});

describe('what other places hand the assistant', () => {
  it('a request opens its own conversation and is sent once', async () => {
    fetchMock.mockImplementation(async () => streamed(createCardRun));
    const consumed = vi.fn();
    const request = { id: 'r1', title: 'Finalizar sprint', message: 'Finalizar sprint: finalize a sprint atual.' };
    const view = render(<ArchitectPage request={request} consumeRequest={consumed} compact />);
    await waitFor(() => expect(fetchMock).toHaveBeenCalledTimes(1));
    await screen.findByText('Criei a tarefa Revisar relatório.');
    view.rerender(<ArchitectPage request={request} consumeRequest={consumed} compact />);
    expect(consumed).toHaveBeenCalledTimes(1);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    const opened = readSessions().find((entry) => entry.title === 'Finalizar sprint')!;
    expect(opened).toMatchObject({ titleEdited: true, titled: true });
    expect(runBodies()[0]).toMatchObject({ threadId: opened.id, messages: [{ content: request.message }] });
    expect(screen.getByRole('tab', { name: 'Finalizar sprint', selected: true })).toBeTruthy();
  });

  it('a request that arrives during a run waits for it and keeps both answers', async () => {
    let finish!: () => void;
    fetchMock
      .mockImplementationOnce(
        async () =>
          new Response(
            new ReadableStream<Uint8Array>({
              start(controller) {
                controller.enqueue(encoder.encode(data({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Primeira.' })));
                finish = () => {
                  controller.enqueue(encoder.encode(data({ type: 'RUN_FINISHED' })));
                  controller.close();
                };
              },
            }),
          ),
      )
      .mockImplementationOnce(async () => streamed(createCardRun));
    const view = render(<ArchitectPage />);
    fireEvent.change(composer(), { target: { value: 'primeira' } });
    fireEvent.keyDown(composer(), { key: 'Enter' });
    await screen.findByText('Primeira.');
    view.rerender(<ArchitectPage request={{ id: 'r2', title: 'Pedido', message: 'faça algo' }} />);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    await act(async () => finish());
    await waitFor(() => expect(fetchMock).toHaveBeenCalledTimes(2));
    expect(readMessages(GENERAL).map((message) => message.content)).toEqual(['primeira', 'Primeira.']);
    expect(runBodies()[1]!.messages[0]!.content).toBe('faça algo');
  });

  const kickoff = { cardId: 'card-7', cardName: '(3) Estudar grafos [25min]', minutes: 25, url: 'https://example.org/grafos' };
  const runningOn = (cardId: string) =>
    localStorage.setItem('cacada_ativa_v1', JSON.stringify({ cardId, cardName: 'x', plannedMinutes: 25, startedAt: Date.now(), sessionId: 's' }));

  it('a guided kick-off for the running session opens a guided conversation', async () => {
    fetchMock.mockImplementation(async () => streamed(createCardRun));
    localStorage.setItem('arquiteto_hunt_kickoff_v1', JSON.stringify(kickoff));
    runningOn('card-7');
    render(<ArchitectPage />);
    await waitFor(() => expect(fetchMock).toHaveBeenCalledTimes(1));
    expect(String(fetchMock.mock.calls[0]![0])).toMatch(/\/chat\/agui\?mestre=1$/);
    expect(runBodies()[0]!.messages[0]!.content).toBe(
      'SESSÃO GUIADA INICIADA: 25 min\nCard: (3) Estudar grafos [25min]\nFonte: https://example.org/grafos\nMe ajude a estudar nesta sessão.',
    );
    expect(readSessions().find((entry) => entry.mestre)).toMatchObject({ title: kickoff.cardName, titleEdited: true });
    expect(localStorage.getItem('arquiteto_hunt_kickoff_v1')).toBeNull();
  });

  it('a kick-off for another card is consumed and ignored; one that does not parse stays', async () => {
    localStorage.setItem('arquiteto_hunt_kickoff_v1', JSON.stringify(kickoff));
    runningOn('card-8');
    render(<ArchitectPage />);
    await screen.findByText('Pronto para conversar');
    expect(localStorage.getItem('arquiteto_hunt_kickoff_v1')).toBeNull();
    cleanup();
    localStorage.setItem('arquiteto_hunt_kickoff_v1', '{broken');
    render(<ArchitectPage />);
    await screen.findByText('Pronto para conversar');
    expect(localStorage.getItem('arquiteto_hunt_kickoff_v1')).toBe('{broken');
    expect(fetchMock).not.toHaveBeenCalled();
    expect(readSessions().some((entry) => entry.mestre)).toBe(false);
  });
});

describe('conversations', () => {
  it('a second conversation keeps its own history', async () => {
    fetchMock.mockImplementation(async () => streamed(createCardRun));
    render(<ArchitectPage />);
    await send('na geral');
    fireEvent.click(screen.getByRole('button', { name: '+ Nova conversa' }));
    expect(screen.getByText('Pronto para conversar')).toBeTruthy();
    await send('na nova');
    fireEvent.click(screen.getByRole('button', { name: /^Geral/ }));
    expect(screen.getByText('na geral')).toBeTruthy();
    expect(screen.queryByText('na nova')).toBeNull();
  });

  it('deleting the open conversation asks first and opens the most recently created one left', async () => {
    render(<ArchitectPage />);
    fireEvent.click(screen.getByRole('button', { name: '+ Nova conversa' }));
    fireEvent.click(screen.getByRole('button', { name: '+ Nova conversa' }));
    const before = readSessions().map((entry) => entry.id);
    const open = within(screen.getAllByRole('listitem').find((row) => row.className.includes('is-on'))!);
    fireEvent.click(open.getByRole('button', { name: 'Apagar conversa' }));
    const dialog = await screen.findByRole('dialog');
    expect(dialog.textContent).toContain('Apagar a conversa "Nova conversa"?');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Apagar' }));
    await waitFor(() => expect(readSessions()).toHaveLength(before.length - 1));
    expect(localStorage.getItem('arquiteto_active_v1')).toBe(readSessions()[0]!.id);
  });
});

describe('speech', () => {
  const played: { src: string; playbackRate: number; preservesPitch: boolean }[] = [];
  class FakeAudio extends EventTarget {
    playbackRate = 1;
    preservesPitch = false;
    constructor(readonly src: string) {
      super();
    }
    play() {
      played.push(this);
      return Promise.resolve();
    }
    pause() {}
  }

  beforeEach(() => {
    played.length = 0;
    vi.stubGlobal('Audio', FakeAudio);
    vi.stubGlobal('URL', Object.assign(URL, { createObjectURL: vi.fn(() => 'blob:fala'), revokeObjectURL: vi.fn() }));
    vi.mocked(api.ttsStatus).mockResolvedValue({ enabled: true });
  });

  const speechCalls = () => fetchMock.mock.calls.filter(([url]) => String(url).endsWith('/chat/tts'));

  it('reads a finished answer aloud at the stored rate, fetching its audio once', async () => {
    localStorage.setItem('arquiteto_voice_rate_v1', '1.3');
    fetchMock.mockImplementation(async (url) =>
      String(url).endsWith('/chat/tts') ? new Response('áudio', { headers: { 'Content-Type': 'audio/wav' } }) : streamed(createCardRun),
    );
    render(<ArchitectPage />);
    await screen.findByTitle('Voz do Assistente: ligada (clique para silenciar)');
    await send('crie uma tarefa');
    await waitFor(() => expect(played).toHaveLength(1));
    expect(played[0]).toMatchObject({ src: 'blob:fala', playbackRate: 1.3, preservesPitch: true });
    expect(JSON.parse(String(speechCalls()[0]![1]?.body))).toEqual({ text: 'Criei a tarefa Revisar relatório.' });

    fireEvent.click(screen.getByRole('button', { name: 'parar' }));
    fireEvent.click(await screen.findByRole('button', { name: 'ouvir' }));
    await waitFor(() => expect(played).toHaveLength(2));
    expect(speechCalls()).toHaveLength(1);
  });

  it('stays silent when the voice is off, and the switch is remembered', async () => {
    fetchMock.mockImplementation(async () => streamed(createCardRun));
    render(<ArchitectPage />);
    fireEvent.click(await screen.findByTitle('Voz do Assistente: ligada (clique para silenciar)'));
    expect(localStorage.getItem('arquiteto_voice_v1')).toBe('0');
    await send('crie uma tarefa');
    expect(speechCalls()).toHaveLength(0);
    expect(played).toHaveLength(0);
  });

  it('logs a failed speech request and plays nothing', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    fetchMock.mockImplementation(async (url) =>
      String(url).endsWith('/chat/tts') ? new Response('{}', { status: 413 }) : streamed(createCardRun),
    );
    render(<ArchitectPage />);
    await screen.findByTitle('Voz do Assistente: ligada (clique para silenciar)');
    await send('crie uma tarefa');
    await waitFor(() => expect(warn).toHaveBeenCalledWith('TTS falhou:', 'TTS HTTP 413'));
    expect(played).toHaveLength(0);
    expect(screen.getByRole('button', { name: 'ouvir' })).toBeTruthy();
  });
});

describe('the learning environment box', () => {
  it('connects with the cleaned values, keeps nothing on the device, and can discard the session', async () => {
    vi.mocked(api.brightspaceConnect).mockResolvedValue({ user: 'Ana Prado', unique_name: 'ana' });
    vi.mocked(api.brightspaceDisconnect).mockResolvedValue(null);
    render(<ArchitectPage />);
    const box = within(screen.getByRole('region', { name: 'AVA da faculdade' }));
    fireEvent.click(await box.findByRole('button', { name: 'Conectar sessão' }));
    const [session, secure] = box.getAllByPlaceholderText('cole o valor');
    expect(box.getByRole('button', { name: 'Conectar' })).toHaveProperty('disabled', true);
    fireEvent.change(session!, { target: { value: 'd2lSessionVal=abc; path=/' } });
    fireEvent.change(secure!, { target: { value: ' xyz; ' } });
    vi.mocked(api.brightspaceStatus).mockResolvedValue({ configured: true, valid: true, user: 'Ana Prado' });
    fireEvent.keyDown(secure!, { key: 'Enter' });
    expect(await box.findByText('Conectado como Ana Prado.')).toBeTruthy();
    expect(api.brightspaceConnect).toHaveBeenCalledWith('d2lSessionVal=abc; d2lSecureSessionVal=xyz');
    expect(await box.findByText('sessão ativa: Ana Prado')).toBeTruthy();
    expect(box.queryByPlaceholderText('cole o valor')).toBeNull();
    expect(Object.values({ ...localStorage }).some((value) => String(value).includes('abc'))).toBe(false);

    vi.mocked(api.brightspaceStatus).mockResolvedValue({ configured: true, valid: false, user: null });
    fireEvent.click(box.getByRole('button', { name: 'descartar sessão' }));
    expect(await box.findByText('Sessão descartada.')).toBeTruthy();
    expect(await box.findByRole('button', { name: 'Conectar sessão' })).toBeTruthy();
  });

  it('shows why a connection was refused', async () => {
    vi.mocked(api.brightspaceConnect).mockRejectedValue(new Error('Sessão inválida'));
    render(<ArchitectPage />);
    const box = within(screen.getByRole('region', { name: 'AVA da faculdade' }));
    fireEvent.click(await box.findByRole('button', { name: 'Conectar sessão' }));
    fireEvent.change(box.getAllByPlaceholderText('cole o valor')[0]!, { target: { value: 'abc' } });
    fireEvent.click(box.getByRole('button', { name: 'Conectar' }));
    expect(await box.findByText('Erro: Sessão inválida')).toBeTruthy();
    expect(api.brightspaceConnect).toHaveBeenCalledWith('d2lSessionVal=abc');
  });
});

describe('the drawer and the list', () => {
  it('shows tabs in compact mode, the rest behind "Todas", and locks them while a run is open', async () => {
    localStorage.setItem(
      'arquiteto_sessions_v1',
      JSON.stringify(['a', 'b', 'c', 'd', 'e'].map((id, i) => ({ id, title: `Conversa ${id}`, titleEdited: false, titled: true, updatedAt: 10 - i }))),
    );
    fetchMock.mockImplementationOnce(
      (_, init) =>
        new Promise((_resolve, reject) =>
          init?.signal?.addEventListener('abort', () => reject(new DOMException('Aborted', 'AbortError'))),
        ),
    );
    render(<ArchitectPage compact />);
    const tablist = screen.getByRole('tablist', { name: 'Conversas' });
    const strip = within(tablist);
    expect(strip.getAllByRole('tab').map((tab) => tab.textContent)).toEqual(['Geral', 'Conversa a', 'Conversa b', 'Conversa c']);
    // A tab list holds tabs only: the new and "Todas" buttons stand beside it.
    expect([...tablist.children].map((child) => child.getAttribute('role'))).toEqual(['tab', 'tab', 'tab', 'tab']);
    expect(screen.getByTitle('Todas as conversas: abrir, renomear e apagar').textContent).toBe('Todas (6)');
    expect(screen.queryByRole('region', { name: 'AVA da faculdade' })).toBeNull();

    fireEvent.change(composer(), { target: { value: 'demora' } });
    fireEvent.keyDown(composer(), { key: 'Enter' });
    expect(strip.getByRole('tab', { name: 'Conversa a' })).toHaveProperty('disabled', true);
    expect(strip.getByRole('tab', { name: 'Geral' })).toHaveProperty('disabled', false);
    fireEvent.click(screen.getByRole('button', { name: 'Parar' }));
    await screen.findByText('Interrompido por você.');

    fireEvent.click(screen.getByTitle('Todas as conversas: abrir, renomear e apagar'));
    const overlay = within(screen.getByRole('dialog', { name: 'Conversas' }));
    fireEvent.click(overlay.getByRole('button', { name: /^Conversa e/ }));
    expect(screen.queryByRole('dialog', { name: 'Conversas' })).toBeNull();
    expect(strip.getAllByRole('tab').map((tab) => tab.textContent)).toEqual(['Conversa e', 'Conversa a', 'Conversa b', 'Conversa c']);
    expect(localStorage.getItem('arquiteto_active_v1')).toBe('e');
  });

  it('renames a conversation with Enter, cut to 60 characters; an empty text keeps the title', async () => {
    localStorage.setItem('arquiteto_sessions_v1', JSON.stringify([{ id: 'a', title: 'Antigo', titleEdited: false, titled: true, updatedAt: 1 }]));
    render(<ArchitectPage />);
    const row = () => within(screen.getAllByRole('listitem').find((item) => item.textContent?.includes('Antigo') || item.querySelector('input'))!);
    fireEvent.click(row().getByRole('button', { name: 'Renomear' }));
    fireEvent.change(row().getByRole('textbox', { name: 'Renomear' }), { target: { value: '   ' } });
    fireEvent.keyDown(row().getByRole('textbox', { name: 'Renomear' }), { key: 'Enter' });
    expect(readSessions().find((entry) => entry.id === 'a')).toMatchObject({ title: 'Antigo', titleEdited: false });

    fireEvent.click(row().getByRole('button', { name: 'Renomear' }));
    fireEvent.change(row().getByRole('textbox', { name: 'Renomear' }), { target: { value: `  ${'x'.repeat(70)}  ` } });
    fireEvent.keyDown(row().getByRole('textbox', { name: 'Renomear' }), { key: 'Enter' });
    await waitFor(() => expect(readSessions().find((entry) => entry.id === 'a')).toMatchObject({ title: 'x'.repeat(60), titleEdited: true }));
  });
});
