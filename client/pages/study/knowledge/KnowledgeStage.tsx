import { useMemo } from 'react';
import type { StudyConcept, StudyTrackRecord } from '../../../core/api/areas/study';
import { KnowledgeGraph } from './KnowledgeGraph';
import { useGeneralKnowledge } from './useGeneralKnowledge';

interface KnowledgeStageProps {
  track: StudyTrackRecord;
  tracks: readonly StudyTrackRecord[];
  concepts: readonly StudyConcept[];
}

/** The lesson room's knowledge stage: the track's map, and every track's on demand. */
export function KnowledgeStage({ track, tracks, concepts }: KnowledgeStageProps) {
  const title = track.title ?? '';
  const groups = useMemo(() => [{ title, concepts }], [title, concepts]);
  const general = useGeneralKnowledge(tracks);
  return <KnowledgeGraph groups={groups} generalGroups={general} trackTitle={title} />;
}
