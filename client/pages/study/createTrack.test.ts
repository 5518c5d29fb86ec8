import { describe, expect, it, vi } from 'vitest';
import { ApiError, REQUEST_FAILED_MESSAGE } from '../../core/api/apiError';
import type { TrackSourceList } from '../../core/api/areas/study';
import { createTrackWithSources } from './createTrack';
import type { CreateTrackDeps, PendingSource } from './createTrack';

const body = { title: 'Logaritmos', topic: '', guidance: '', level: 1, questions_per_lesson: 4 };
const file = (name: string): PendingSource => ({ kind: 'file', file: new File(['x'], name) });
const url = (address: string): PendingSource => ({ kind: 'url', url: address });

/** Fake server and clock: each list of sources is read 4 s after the last. */
function deps(lists: TrackSourceList[], overrides: Partial<CreateTrackDeps> = {}) {
  let clock = 0;
  let read = 0;
  const progress: string[] = [];
  const made: CreateTrackDeps = {
    createTrack: vi.fn(async () => ({ id: 't9' })),
    addFile: vi.fn(async (_id, added: File) => ({ source_id: added.name, status: 'PROCESSING' })),
    addUrl: vi.fn(async (_id, address: string) => ({ source_id: address, status: 'PROCESSING' })),
    listSources: vi.fn(async () => lists[Math.min(read++, lists.length - 1)] ?? null),
    startLesson: vi.fn(async () => undefined),
    progress: (text) => progress.push(text),
    sleep: async (ms) => {
      clock += ms;
    },
    now: () => clock,
    ...overrides,
  };
  return { made, progress };
}

const list = (...states: [string, string, string?][]): TrackSourceList => ({
  sources: states.map(([id, status, message]) => ({ id, status, ...(message ? { error: { message } } : {}) })),
  indexing: states.filter(([, status]) => status === 'PROCESSING').length,
});

describe('creating a track with its first sources', () => {
  it('sends every source, waits until all are indexed, then asks for the first lesson', async () => {
    const { made, progress } = deps([
      list(['a.pdf', 'PROCESSING'], ['https://x.org', 'PROCESSING']),
      list(['a.pdf', 'READY'], ['https://x.org', 'PROCESSING']),
      list(['a.pdf', 'READY'], ['https://x.org', 'READY']),
    ]);
    const result = await createTrackWithSources(made, body, [file('a.pdf'), url('https://x.org')]);
    expect(result).toEqual({ created: true, trackId: 't9', sourceFailures: [], lessonError: null });
    expect(made.listSources).toHaveBeenCalledTimes(3);
    expect(made.startLesson).toHaveBeenCalledWith('t9');
    expect(progress).toEqual([
      'enviando fonte 1/2…',
      'enviando fonte 2/2…',
      'aguardando o processamento das fontes…',
      'aguardando o processamento das fontes…',
      'aguardando o processamento das fontes…',
      'criando a primeira lição…',
    ]);
  });

  it('keeps the track when one of two sources fails, lists the failure and still asks for a lesson', async () => {
    const addFile = vi.fn(async () => {
      throw new ApiError('arquivo grande demais para o servidor', 413);
    });
    const { made } = deps([list(['https://x.org', 'READY'])], { addFile });
    const result = await createTrackWithSources(made, body, [file('grande.pdf'), url('https://x.org')]);
    expect(result).toEqual({
      created: true,
      trackId: 't9',
      sourceFailures: ['grande.pdf: arquivo grande demais para o servidor'],
      lessonError: null,
    });
    expect(made.startLesson).toHaveBeenCalledTimes(1);
  });

  it.each([
    {
      name: 'a source that fails to index ends the wait with its message',
      lists: [list(['a.pdf', 'ERROR', 'PDF protegido por senha.'])],
      lessonError: 'PDF protegido por senha.',
    },
    {
      name: 'a failed source without a message gives the general text',
      lists: [list(['a.pdf', 'failed'])],
      lessonError: 'O motor de estudo não conseguiu indexar uma das fontes.',
    },
    {
      name: 'a list that could not be read ends the wait with its error',
      lists: [{ error: 'motor fora do ar' }],
      lessonError: 'motor fora do ar',
    },
    {
      name: 'sources still processing after five minutes end the wait',
      lists: [list(['a.pdf', 'PROCESSING'])],
      lessonError: 'As fontes ainda estão em processamento. Peça a primeira lição quando estiverem prontas.',
    },
  ])('$name, and no lesson is asked for', async ({ lists, lessonError }) => {
    const { made } = deps(lists);
    const result = await createTrackWithSources(made, body, [file('a.pdf')]);
    expect(result).toMatchObject({ created: true, trackId: 't9', lessonError });
    expect(made.startLesson).not.toHaveBeenCalled();
  });

  it('reads only the sources it added when the server named them', async () => {
    const { made } = deps([list(['old', 'ERROR', 'antiga'], ['a.pdf', 'READY'])]);
    const result = await createTrackWithSources(made, body, [file('a.pdf')]);
    expect(result).toMatchObject({ lessonError: null });
  });

  it('asks for the lesson at once when the sources were already indexed, and tells a failed start', async () => {
    const addUrl = vi.fn(async () => ({ source_id: 's1', status: 'READY' }));
    const startLesson = vi.fn(async () => {
      throw new ApiError('Sem modelo.', 503);
    });
    const { made } = deps([], { addUrl, startLesson });
    const result = await createTrackWithSources(made, body, [url('https://x.org')]);
    expect(made.listSources).not.toHaveBeenCalled();
    expect(result).toMatchObject({ created: true, lessonError: 'Sem modelo.' });
  });

  it.each([
    ['a refusal with the server words', () => Promise.reject(new ApiError('Título grande demais.', 422)), 'Título grande demais.'],
    [
      'a validation list',
      () =>
        Promise.reject(
          new ApiError('x', 422, [
            { loc: ['body', 'title'], msg: 'O título passa de 200 caracteres.' },
            { loc: ['body', 'level'], msg: 'Nível inválido.' },
          ]),
        ),
      'O título passa de 200 caracteres.\nNível inválido.',
    ],
    ['an answer without the new track', () => Promise.resolve(null), REQUEST_FAILED_MESSAGE],
  ])('stops before anything else on %s and says why in Portuguese', async (_case, createTrack, reason) => {
    const { made } = deps([], { createTrack: vi.fn(createTrack) });
    const result = await createTrackWithSources(made, body, [file('a.pdf')]);
    expect(result).toEqual({ created: false, error: `Falha ao criar a trilha: ${reason}` });
    expect(made.addFile).not.toHaveBeenCalled();
  });
});
