import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../../core/api/apiError';
import type { StudyOperation, TrackId } from '../../../core/api/areas/study';
import { LessonGeneration, POLL_FAILED_TEXT } from './lessonGeneration';
import type { GenerationApi } from './lessonGeneration';
import { progressCard } from './progressCard';

const op = (status: string, extra: Partial<StudyOperation> = {}): StudyOperation => ({
  operation_id: 'op-1',
  track_id: 't1',
  kind: 'GENERATE_LESSON',
  status,
  ...extra,
});

type Answer = StudyOperation | null | ApiError;

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

/** A server whose reads of the latest operation answer from a queue; the last answer repeats. */
function fakeServer(latest: Answer[] = [null]) {
  const queue = [...latest];
  const settle = (answer: Answer) => (answer instanceof ApiError ? Promise.reject(answer) : Promise.resolve(answer));
  const api = {
    getLatest: vi.fn((_trackId: TrackId, _signal: AbortSignal) => settle(queue.length > 1 ? queue.shift()! : queue[0]!)),
    start: vi.fn<GenerationApi['start']>(async () => op('QUEUED')),
    getOperation: vi.fn<GenerationApi['getOperation']>(async () => op('RUNNING')),
    resume: vi.fn<GenerationApi['resume']>(async () => op('QUEUED')),
    cancel: vi.fn<GenerationApi['cancel']>(async () => op('CANCELLED')),
  };
  return { api, answerNext: (...answers: Answer[]) => void queue.splice(0, queue.length, ...answers) };
}

function memoryKeys(stored = new Map<string, string>()) {
  return {
    stored,
    get: (trackId: TrackId) => stored.get(String(trackId)) ?? null,
    set: (trackId: TrackId, key: string) => void stored.set(String(trackId), key),
    remove: (trackId: TrackId) => void stored.delete(String(trackId)),
  };
}

const timers = {
  setTimeout: (run: () => void, ms: number) => setTimeout(run, ms),
  clearTimeout: (handle: unknown) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

function controller(server = fakeServer(), keys = memoryKeys(), onSuccess = vi.fn(async () => undefined)) {
  let made = 0;
  const generation = new LessonGeneration({
    api: server.api,
    keys,
    newKey: () => `key-${++made}`,
    timers,
    onSuccess,
  });
  return { generation, server, keys, onSuccess };
}

const flush = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('following a track', () => {
  it.each([
    { answer: op('RUNNING', { poll_after_seconds: 7 }), nextPollMs: 7000 },
    { answer: op('RUNNING', { poll_after_seconds: 0.5 }), nextPollMs: 2000 },
    { answer: op('QUEUED'), nextPollMs: 2000 },
    { answer: op('FAILED'), nextPollMs: null },
    { answer: null, nextPollMs: null },
    { answer: new ApiError('Request failed', 500), nextPollMs: 5000 },
    { answer: new ApiError('Unauthorized', 401), nextPollMs: null },
    { answer: new ApiError('A sessão mudou durante a solicitação.', 499), nextPollMs: null },
  ])('after $answer.status$answer.message polls again in $nextPollMs ms', async ({ answer, nextPollMs }) => {
    const { generation, server } = controller(fakeServer([answer]));
    generation.follow('t1');
    await flush();
    expect(server.api.getLatest).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(60_000);
    if (nextPollMs === null) {
      expect(server.api.getLatest).toHaveBeenCalledTimes(1);
      return;
    }
    vi.clearAllTimers();
    server.api.getLatest.mockClear();
    generation.refresh();
    await flush();
    await vi.advanceTimersByTimeAsync(nextPollMs - 1);
    expect(server.api.getLatest).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(server.api.getLatest).toHaveBeenCalledTimes(2);
  });

  it('tells a failed read apart from a session that ended', async () => {
    const failing = controller(fakeServer([new ApiError('Bad Gateway', 502)]));
    failing.generation.follow('t1');
    await flush();
    expect(failing.generation.snapshot().connectionError).toBe(POLL_FAILED_TEXT);

    const ended = controller(fakeServer([new ApiError('Unauthorized', 401)]));
    ended.generation.follow('t1');
    await flush();
    expect(ended.generation.snapshot().connectionError).toBe('');
  });

  it('reloads once per finished operation, however many reads see it, and forgets the key', async () => {
    const keys = memoryKeys(new Map([['t1', 'key-old']]));
    const { generation, onSuccess } = controller(fakeServer([op('SUCCEEDED')]), keys);
    generation.follow('t1');
    await flush();
    generation.refresh();
    await flush();
    generation.refresh();
    await flush();
    expect(onSuccess).toHaveBeenCalledTimes(1);
    expect(onSuccess).toHaveBeenCalledWith('t1');
    expect(keys.stored.has('t1')).toBe(false);
  });

  it('tries the reload again 5 s after it failed', async () => {
    const onSuccess = vi.fn().mockRejectedValueOnce(new Error('offline')).mockResolvedValue(undefined);
    const { generation } = controller(fakeServer([op('SUCCEEDED')]), memoryKeys(), onSuccess);
    generation.follow('t1');
    await flush();
    expect(onSuccess).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(5000);
    expect(onSuccess).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(onSuccess).toHaveBeenCalledTimes(2);
  });

  it('drops the late answer of a track that is no longer followed', async () => {
    const first = deferred<StudyOperation | null>();
    const server = fakeServer([op('RUNNING', { track_id: 't2', operation_id: 'op-2' })]);
    server.api.getLatest.mockImplementationOnce(() => first.promise);
    const { generation } = controller(server);
    generation.follow('t1');
    generation.follow('t2');
    await flush();
    first.resolve(op('FAILED'));
    await flush();
    expect(generation.snapshot().operation?.operation_id).toBe('op-2');
    expect(generation.snapshot().busy).toBe(true);
  });
});

describe('starting a lesson', () => {
  it('sends one request for two quick presses, and the same key after a reload lost the answer', async () => {
    const keys = memoryKeys();
    const first = controller(fakeServer([null]), keys);
    first.generation.follow('t1');
    await flush();
    const lost = deferred<StudyOperation | null>();
    first.server.api.start.mockImplementationOnce(() => lost.promise);
    const a = first.generation.start('t1');
    const b = first.generation.start('t1');
    expect(a).toBe(b);
    expect(first.generation.snapshot().starting).toBe(true);
    expect(first.server.api.start).toHaveBeenCalledTimes(1);
    first.generation.stop();

    const afterReload = controller(fakeServer([null]), keys);
    afterReload.generation.follow('t1');
    await flush();
    await afterReload.generation.start('t1');
    expect(afterReload.server.api.start).toHaveBeenCalledWith('t1', 'key-1');
  });

  it('shows the started operation and follows it until it is written', async () => {
    const server = fakeServer([null]);
    const { generation, onSuccess } = controller(server);
    generation.follow('t1');
    await flush();
    server.answerNext(op('RUNNING', { progress: { stage: 'GENERATING' } }), op('SUCCEEDED'));
    await generation.start('t1');
    await flush();
    expect(generation.snapshot()).toMatchObject({ starting: false, busy: true });
    expect(progressCard(generation.snapshot())?.heading).toBe('Escrevendo a aula');
    await vi.advanceTimersByTimeAsync(2000);
    expect(generation.snapshot().busy).toBe(false);
    expect(onSuccess).toHaveBeenCalledTimes(1);
  });

  it('joins a running operation without asking again, and resumes a failed one', async () => {
    const running = controller(fakeServer([op('RUNNING')]));
    running.generation.follow('t1');
    await flush();
    expect((await running.generation.start('t1'))?.status).toBe('RUNNING');
    expect(running.server.api.start).not.toHaveBeenCalled();

    const failed = controller(fakeServer([op('FAILED', { operation_id: 'op-9' })]));
    failed.generation.follow('t1');
    await flush();
    await failed.generation.start('t1');
    expect(failed.server.api.resume).toHaveBeenCalledWith('op-9');
    expect(failed.server.api.start).not.toHaveBeenCalled();
  });

  it.each([
    { found: op('RUNNING', { operation_id: 'op-7' }), adopted: true },
    { found: op('RUNNING', { operation_id: 'op-7', kind: 'NARRATION' }), adopted: false },
    { found: op('RUNNING', { operation_id: 'op-7', track_id: 't2' }), adopted: false },
  ])('a 409 adopts the named operation only when it writes this track: $adopted', async ({ found, adopted }) => {
    const server = fakeServer([null]);
    const conflict = new ApiError('já em andamento', 409, { operation_id: 'op-7' });
    server.api.start.mockRejectedValueOnce(conflict);
    server.api.getOperation.mockResolvedValueOnce(found);
    const { generation } = controller(server);
    generation.follow('t1');
    await flush();
    const started = generation.start('t1');
    if (adopted) await expect(started).resolves.toMatchObject({ operation_id: 'op-7' });
    else await expect(started).rejects.toBe(conflict);
    expect(server.api.getOperation).toHaveBeenCalledWith('op-7');
  });

  it('a 409 without an operation, or any other failure, reaches the caller', async () => {
    const server = fakeServer([null]);
    server.api.start.mockRejectedValueOnce(new ApiError('conflito', 409, 'conflito'));
    const { generation } = controller(server);
    generation.follow('t1');
    await flush();
    await expect(generation.start('t1')).rejects.toThrow('conflito');
    expect(server.api.getOperation).not.toHaveBeenCalled();
    expect(generation.snapshot().starting).toBe(false);
  });

  it('cancelling stops the running operation and lets the next start ask for a new lesson', async () => {
    const keys = memoryKeys(new Map([['t1', 'key-old']]));
    const server = fakeServer([op('RUNNING')]);
    const { generation } = controller(server, keys);
    generation.follow('t1');
    await flush();
    expect(progressCard(generation.snapshot())?.cancellable).toBe(true);
    server.answerNext(op('CANCELLED'));
    await generation.cancel();
    await flush();
    expect(server.api.cancel).toHaveBeenCalledWith('op-1');
    expect(progressCard(generation.snapshot())).toBeNull();
    await generation.start('t1');
    expect(server.api.start).toHaveBeenCalledWith('t1', 'key-1');
  });

  it('a start for another track neither marks starting nor replaces the shown operation', async () => {
    const server = fakeServer([op('FAILED')]);
    server.api.start.mockResolvedValueOnce(op('QUEUED', { operation_id: 'op-2', track_id: 't2' }));
    const { generation } = controller(server);
    generation.follow('t1');
    await flush();
    const started = generation.start('t2');
    expect(generation.snapshot().starting).toBe(false);
    await started;
    await flush();
    expect(generation.snapshot().operation?.operation_id).toBe('op-1');
    expect(generation.snapshot().operation?.status).toBe('FAILED');
  });
});

describe('the preparation card', () => {
  const view = (operation: StudyOperation | null, starting = false, connectionError = '') => ({
    operation,
    starting,
    busy: starting,
    connectionError,
  });

  it.each([
    { state: view(null), heading: null, body: null },
    { state: view(op('SUCCEEDED')), heading: null, body: null },
    { state: view(null, true), heading: 'Solicitando a próxima lição', body: 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.' },
    { state: view(op('QUEUED')), heading: 'Aguardando o início da preparação', body: 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.' },
    { state: view(op('RUNNING', { progress: { stage: 'PREPARING' } })), heading: 'Consultando fontes e preparando a lição', body: 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.' },
    { state: view(op('RUNNING', { progress: { stage: 'VERIFYING' } })), heading: 'Conferindo as questões', body: 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.' },
    { state: view(op('RUNNING', { progress: { stage: 'SAVING' } })), heading: 'Salvando a lição', body: 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.' },
    { state: view(op('RUNNING', { progress: { stage: 'OUTRA' } })), heading: 'Preparando a próxima lição', body: 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.' },
    { state: view(op('FAILED', { error: { message: 'Sem fontes prontas.' } })), heading: 'A lição ainda não ficou pronta', body: 'Sem fontes prontas.' },
    { state: view(op('FAILED')), heading: 'A lição ainda não ficou pronta', body: 'Não foi possível concluir a preparação. Tente novamente.' },
    { state: view(null, false, POLL_FAILED_TEXT), heading: 'Preparando a próxima lição', body: 'O andamento será atualizado assim que a conexão voltar.' },
  ])('$heading', ({ state, heading, body }) => {
    const card = progressCard(state);
    expect(card?.heading ?? null).toBe(heading);
    expect(card?.body ?? null).toBe(body);
  });
});
