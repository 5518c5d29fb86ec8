import type { StudyTrackRecord } from '../../core/api/areas/study';
import { LevelBar } from './LevelBar';
import { activeTracks, levelLabel, trackLevel, trackSummaryLine, waitingBadge, waitingLessons } from './studyRules';
import { StudyTexts } from './studyTexts';
import { UserText } from '../../core/text/userText';

export interface TrackOverviewProps {
  tracks: readonly StudyTrackRecord[];
  labels: Readonly<Record<string, string>>;
  formOpen: boolean;
  onOpenTrack(track: StudyTrackRecord): void;
}

/** One card per active track; choosing one opens its shelf. */
export function TrackOverview({ tracks, labels, formOpen, onOpenTrack }: TrackOverviewProps) {
  const active = activeTracks(tracks);
  if (active.length === 0) return formOpen ? null : <p className="study-empty">{StudyTexts.noActiveTrack}</p>;
  return (
    <ul className="study-track-list">
      {active.map((track) => {
        const badge = waitingBadge(waitingLessons(track));
        const level = trackLevel(track);
        return (
          <li key={track.id}>
            <button type="button" className="study-card study-track-card" onClick={() => onOpenTrack(track)}>
              <span className="study-track-card-head">
                <span className="study-track-title"><UserText text={track.title} /></span>
                {badge && <span className="study-badge">{badge}</span>}
              </span>
              <LevelBar level={level} />
              <span className="study-note">{trackSummaryLine(track, levelLabel(labels, level))}</span>
            </button>
          </li>
        );
      })}
    </ul>
  );
}
