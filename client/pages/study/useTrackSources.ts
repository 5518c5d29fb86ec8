import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import type { TrackId, TrackSource } from '../../core/api/areas/study';

export const SOURCES_RELOAD_MS = 5000;

export interface SourcesState {
  loading: boolean;
  sources: TrackSource[];
  indexing: number;
  configured: boolean;
  error: string;
}

const EMPTY: SourcesState = { loading: false, sources: [], indexing: 0, configured: true, error: '' };

/**
 * A track's sources. A full load empties the panel first; a quiet one keeps the list on screen.
 * While the server still indexes some, the list is read again every 5 s; answers for an earlier
 * track or an earlier load are dropped.
 */
export function useTrackSources(trackId: TrackId | null) {
  const [state, setState] = useState<SourcesState>(EMPTY);
  const ticket = useRef(0);
  const following = useRef(trackId);
  following.current = trackId;

  const load = useCallback(async (quiet: boolean) => {
    const id = following.current;
    const mine = ++ticket.current;
    if (id === null) {
      setState(EMPTY);
      return;
    }
    if (!quiet) setState({ ...EMPTY, loading: true });
    try {
      const answer = await api.listTrackSources(id);
      if (mine !== ticket.current) return;
      setState({
        loading: false,
        sources: Array.isArray(answer?.sources) ? answer.sources : [],
        indexing: typeof answer?.indexing === 'number' ? answer.indexing : 0,
        configured: answer?.configured !== false,
        error: typeof answer?.error === 'string' ? answer.error : '',
      });
    } catch (error) {
      if (mine !== ticket.current) return;
      setState((current) => ({ ...current, loading: false, error: error instanceof Error ? error.message : String(error) }));
    }
  }, []);

  useEffect(() => {
    void load(false);
  }, [trackId, load]);

  useEffect(() => {
    if (state.indexing <= 0 || trackId === null) return;
    const timer = window.setTimeout(() => void load(true), SOURCES_RELOAD_MS);
    return () => window.clearTimeout(timer);
  }, [state, trackId, load]);

  return { ...state, reload: () => load(false), reloadQuietly: () => load(true) };
}
