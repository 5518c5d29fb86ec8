import type { ProjectEntryRecord } from '../../core/api/areas/projects';
import { entryTimeText, formatProjectMinutes, readEntry } from './projectRules';
import { ProjectsTexts } from './projectsTexts';

const SHOWN_ENTRIES = 8;

/** The latest focus entries credited to the project, collapsed; absent when there are none. */
export function RecentEntries({ entries }: { entries: ProjectEntryRecord[] }) {
  if (entries.length === 0) return null;
  return (
    <details className="projects-recent">
      <summary>{ProjectsTexts.recentHead(entries.length)}</summary>
      <ul>
        {entries.slice(0, SHOWN_ENTRIES).map((record, index) => {
          const entry = readEntry(record);
          return (
            <li key={index}>
              <span>{entry.adoption ? ProjectsTexts.recentAdoption : ProjectsTexts.recentSession}</span>
              <span>{formatProjectMinutes(entry.minutes)}</span>
              <span className="muted">{entryTimeText(entry.time)}</span>
            </li>
          );
        })}
      </ul>
    </details>
  );
}
