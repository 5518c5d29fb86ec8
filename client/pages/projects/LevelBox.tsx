import type { ProjectDetail } from '../../core/api/areas/projects';
import { ProgressBar } from './ProgressBar';
import { formatProjectMinutes, levelText } from './projectRules';
import { ProjectsTexts } from './projectsTexts';

const TOP_LEVEL = 10;

/** The project's level, its label, total focus and the way to the next level. */
export function LevelBox({ project }: { project: ProjectDetail }) {
  const level = project.level;
  const percent = project.progress_percent;
  const next =
    typeof level === 'number' && level >= TOP_LEVEL
      ? ProjectsTexts.levelMax
      : typeof project.minutes_to_next === 'number'
        ? ProjectsTexts.levelToNext(formatProjectMinutes(project.minutes_to_next))
        : ProjectsTexts.levelToNextUnknown;
  return (
    <div className="projects-level n-card">
      <p className="n-kicker">{ProjectsTexts.levelBox(levelText(level) ?? '—', project.level_label || ProjectsTexts.labelUnknown)}</p>
      <p>
        <strong>{formatProjectMinutes(project.total_minutes)}</strong> {ProjectsTexts.levelFocus}
      </p>
      <ProgressBar value={percent} label={ProjectsTexts.levelProgress} />
      <p className="muted">
        {next}
        {typeof percent === 'number' && ` ${Math.round(percent)}%`}
      </p>
    </div>
  );
}
