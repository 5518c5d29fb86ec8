import type { ReactNode } from 'react';
import type { ProjectSummary } from '../../core/api/areas/projects';
import { formatProjectMinutes, idText, levelText, statusLabel } from './projectRules';
import { ProjectsTexts } from './projectsTexts';
import { UserText } from '../../core/text/userText';

export interface ProjectListProps {
  projects: ProjectSummary[];
  selectedId: string | null;
  formOpen: boolean;
  onSelect(id: string): void;
  onRefresh(): void;
  children: ReactNode;
}

/** The list of projects with its head, and the new project button or form below it. */
export function ProjectList({ projects, selectedId, formOpen, onSelect, onRefresh, children }: ProjectListProps) {
  return (
    <section className="projects-list" aria-label={ProjectsTexts.listSection}>
      <header className="projects-head">
        <h2 className="n-kicker">{ProjectsTexts.listHead(projects.length)}</h2>
        <button type="button" className="n-btn n-btn-ghost" onClick={onRefresh}>
          {ProjectsTexts.refreshList}
        </button>
      </header>
      {projects.length === 0 && !formOpen && (
        <div className="projects-empty">
          <p>{ProjectsTexts.emptyList}</p>
          <p className="muted">{ProjectsTexts.emptyListHint}</p>
        </div>
      )}
      <ul className="projects-items">
        {projects.map((project) => {
          const id = idText(project.id);
          return (
            <li key={id}>
              <button
                type="button"
                className={id === selectedId ? 'projects-item is-on' : 'projects-item'}
                aria-pressed={id === selectedId}
                onClick={() => onSelect(id)}
              >
                <strong><UserText text={project.name} /></strong>
                <span>{statusLabel(project.status)}</span>
                <span>
                  nv {levelText(project.level) ?? '—'} · {project.level_label || ProjectsTexts.labelUnknown}
                </span>
                <span>{formatProjectMinutes(project.total_minutes)}</span>
              </button>
            </li>
          );
        })}
      </ul>
      {children}
    </section>
  );
}
