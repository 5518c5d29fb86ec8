import { useEffect, useState } from 'react';
import { api } from '../../../core/api/api';
import type { StudyTrackRecord } from '../../../core/api/areas/study';
import { groupsByTrack } from './knowledgeLayout';
import type { KnowledgeGroup } from './knowledgeLayout';

/** Every track's concepts grouped under its track's title, read once on mount; null until they arrive. */
export function useGeneralKnowledge(tracks: readonly StudyTrackRecord[]): KnowledgeGroup[] | null {
  const [groups, setGroups] = useState<KnowledgeGroup[] | null>(null);
  useEffect(() => {
    let current = true;
    const titles = new Map(tracks.map((track) => [String(track.id), track.title ?? '']));
    api
      .getStudyKnowledgeAll()
      .then((answer) => {
        const concepts = Array.isArray(answer?.concepts) ? answer.concepts : [];
        if (current) setGroups(groupsByTrack(concepts, (id) => titles.get(id) ?? ''));
      })
      .catch(() => {
        // The general scope stays unavailable; the track's own map is still shown.
      });
    return () => {
      current = false;
    };
  }, [tracks]);
  return groups;
}
