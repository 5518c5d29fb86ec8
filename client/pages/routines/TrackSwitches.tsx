import { useCallback, useEffect, useState } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import type { StudyTrackRecord } from '../../core/api/areas/study';
import { Route } from '../../core/routes';
import { RoutinesTexts } from './routinesTexts';

const SWITCHABLE = new Set(['ACTIVE', 'PAUSED']);

/** The tracks whose daily lesson can be switched: those ACTIVE or PAUSED, in the server's order. */
export function switchableTracks(answer: unknown): StudyTrackRecord[] {
  if (!Array.isArray(answer)) return [];
  return (answer as StudyTrackRecord[]).filter((track) => track !== null && typeof track === 'object' && SWITCHABLE.has(track.status ?? ''));
}

interface TrackSwitchesProps {
  go(route: string): void;
  refreshStudy?: () => void;
  onError(text: string): void;
}

/** The daily lesson of each study track, switched on or paused. */
export function TrackSwitches({ go, refreshStudy, onError }: TrackSwitchesProps) {
  const [tracks, setTracks] = useState<StudyTrackRecord[] | null>(null);
  const [failed, setFailed] = useState(false);
  const [switching, setSwitching] = useState<string | null>(null);

  const read = useCallback(async () => {
    try {
      setTracks(switchableTracks(await api.listStudyTracks()));
      setFailed(false);
    } catch {
      setFailed(true);
    }
  }, []);

  useEffect(() => {
    void read();
  }, [read]);

  const toggle = async (track: StudyTrackRecord) => {
    onError('');
    setSwitching(String(track.id));
    try {
      await api.updateStudyTrack(track.id, { status: track.status === 'ACTIVE' ? 'PAUSED' : 'ACTIVE' });
      await read();
      refreshStudy?.();
    } catch (failure) {
      onError(errorText(failure, () => RoutinesTexts.switchFailed) || RoutinesTexts.switchFailed);
    } finally {
      setSwitching(null);
    }
  };

  if (failed) {
    return (
      <p className="routine-error" role="alert">
        {RoutinesTexts.tracksFailed}
      </p>
    );
  }
  if (tracks === null) return <p className="routine-empty">{RoutinesTexts.readingTracks}</p>;
  if (tracks.length === 0) {
    return (
      <p className="routine-empty">
        {RoutinesTexts.noTracks}
        <button type="button" className="link-btn" onClick={() => go(Route.study)}>
          {RoutinesTexts.firstTrack}
        </button>
        .
      </p>
    );
  }
  return (
    <ul className="track-switches">
      {tracks.map((track) => {
        const title = track.title ?? '';
        const on = track.status === 'ACTIVE';
        const busy = switching === String(track.id);
        return (
          <li key={String(track.id)} className="track-switch">
            <button type="button" className="link-btn track-switch-title" onClick={() => go(`${Route.study}/${track.id}`)}>
              <strong>{title}</strong>
              <span>
                {RoutinesTexts.level(track.level ?? 1)}
                {on ? '' : RoutinesTexts.pausedNote}
              </span>
            </button>
            <button
              type="button"
              role="switch"
              aria-checked={on}
              aria-label={RoutinesTexts.switchLabel(title)}
              className={on ? 'routine-switch is-on' : 'routine-switch'}
              disabled={busy}
              onClick={() => void toggle(track)}
            >
              {busy ? RoutinesTexts.switchBusy : on ? RoutinesTexts.switchOn : RoutinesTexts.switchOff}
            </button>
          </li>
        );
      })}
    </ul>
  );
}
