import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api } from '../../core/api/api';
import type { TrackId, TrackSourceList } from '../../core/api/areas/study';
import { useTrackSources } from './useTrackSources';

vi.mock('../../core/api/api', () => ({ api: { listTrackSources: vi.fn() } }));

const list = (indexing: number, title = 'a.pdf'): TrackSourceList => ({
  sources: [{ id: 1, title, status: indexing > 0 ? 'PROCESSING' : 'READY' }],
  indexing,
  configured: true,
});

beforeEach(() => {
  vi.useFakeTimers();
  vi.clearAllMocks();
});
afterEach(() => vi.useRealTimers());

describe('a track’s sources', () => {
  it('reads again every 5 s only while the server still indexes', async () => {
    vi.mocked(api.listTrackSources)
      .mockResolvedValueOnce(list(1))
      .mockResolvedValueOnce(list(1))
      .mockResolvedValue(list(0));
    const { result } = renderHook(() => useTrackSources('t1'));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(result.current.indexing).toBe(1);
    await act(() => vi.advanceTimersByTimeAsync(4999));
    expect(api.listTrackSources).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(1));
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(api.listTrackSources).toHaveBeenCalledTimes(3);
    expect(result.current.sources[0]?.status).toBe('READY');
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(api.listTrackSources).toHaveBeenCalledTimes(3);
  });

  it('drops the late answer for the track that was shown before', async () => {
    let answerFirst!: (value: TrackSourceList) => void;
    vi.mocked(api.listTrackSources).mockImplementation((id: TrackId) =>
      id === 't1' ? new Promise((resolve) => (answerFirst = resolve)) : Promise.resolve(list(0, 'b.md')),
    );
    const { result, rerender } = renderHook(({ id }) => useTrackSources(id), { initialProps: { id: 't1' as TrackId } });
    rerender({ id: 't2' });
    await act(() => vi.advanceTimersByTimeAsync(0));
    await act(async () => answerFirst(list(0, 'a.pdf')));
    expect(result.current.sources.map((source) => source.title)).toEqual(['b.md']);
  });

  it('keeps the list on screen during a quiet reload and tells a failed read', async () => {
    vi.mocked(api.listTrackSources).mockResolvedValueOnce(list(0)).mockRejectedValueOnce(new Error('Sem conexão'));
    const { result } = renderHook(() => useTrackSources('t1'));
    await act(() => vi.advanceTimersByTimeAsync(0));
    await act(() => result.current.reloadQuietly());
    expect(result.current.sources).toHaveLength(1);
    expect(result.current.error).toBe('Sem conexão');
  });
});
