import type { BoardCard } from '../../core/api/areas/board';
import type { ProjectDetail, ProjectGoalBody, ProjectTaskBody } from '../../core/api/areas/projects';
import { GoalsSection } from './GoalsSection';
import { LevelBox } from './LevelBox';
import { LinkCardPanel } from './LinkCardPanel';
import { NewTaskForm } from './NewTaskForm';
import { ProjectForm } from './ProjectForm';
import { RecentEntries } from './RecentEntries';
import { TaskItem } from './TaskItem';
import { offeredCards, statusLabel } from './projectRules';
import type { ProjectTask } from './projectRules';
import { ProjectsTexts } from './projectsTexts';
import type { MutationKind } from './useProjectWrites';
import { UserText } from '../../core/text/userText';

export type DetailForm = 'edit' | 'task' | 'link' | 'goal' | null;

export interface ProjectDetailViewProps {
  project: ProjectDetail;
  tasks: ProjectTask[];
  form: DetailForm;
  running: MutationKind | null;
  boardCards: { cards: BoardCard[]; loading: boolean; error: string; load(): void };
  chosenCardId: string;
  canAskAssistant: boolean;
  onForm(form: DetailForm): void;
  onChooseCard(id: string): void;
  onUpdate(body: { name: string; description: string }): void;
  onCreateTask(body: ProjectTaskBody): void;
  onLink(): void;
  onCreateGoal(body: ProjectGoalBody): void;
  onFocus(task: ProjectTask): void;
  onAskAssistant(): void;
}

/** The selected project: its head, level, tasks, goals and recent focus entries. */
export function ProjectDetailView(props: ProjectDetailViewProps) {
  const { project, tasks, form, running, boardCards, onForm } = props;
  const total = typeof project.total_minutes === 'number' ? project.total_minutes : undefined;
  const toggle = (which: Exclude<DetailForm, null>) => onForm(form === which ? null : which);
  return (
    <div className="projects-detail-body">
      <header className="projects-title">
        <h2><UserText text={project.name} /></h2>
        <span className="n-kicker">{statusLabel(project.status)}</span>
      </header>
      {project.description && <p className="projects-description">{project.description}</p>}
      {form === 'edit' ? (
        <ProjectForm
          initial={{ name: project.name ?? '', description: project.description ?? '' }}
          submitLabel={ProjectsTexts.saveProject}
          busy={running === 'update'}
          busyLabel={ProjectsTexts.saving}
          onSubmit={props.onUpdate}
          onCancel={() => onForm(null)}
        />
      ) : (
        <div className="projects-form-row">
          <button type="button" className="n-btn n-btn-ghost" onClick={() => onForm('edit')}>
            {ProjectsTexts.edit}
          </button>
          <button
            type="button"
            className="n-btn n-btn-ghost"
            title={props.canAskAssistant ? ProjectsTexts.askAssistantTitle : ProjectsTexts.askAssistantFallbackTitle}
            onClick={props.onAskAssistant}
          >
            {ProjectsTexts.askAssistant}
          </button>
        </div>
      )}
      <LevelBox project={project} />
      <section className="projects-tasks" aria-label={ProjectsTexts.tasksSection}>
        <header className="projects-head">
          <h3>{ProjectsTexts.tasksHead(tasks.length)}</h3>
          <div className="projects-form-row">
            <button type="button" className="n-btn n-btn-ghost" aria-expanded={form === 'link'} onClick={() => toggle('link')}>
              {ProjectsTexts.linkTask}
            </button>
            <button type="button" className="n-btn n-btn-ghost" aria-expanded={form === 'task'} onClick={() => toggle('task')}>
              {ProjectsTexts.newTask}
            </button>
          </div>
        </header>
        {form === 'task' && <NewTaskForm busy={running === 'task'} onSubmit={props.onCreateTask} onCancel={() => onForm(null)} />}
        {form === 'link' && (
          <LinkCardPanel
            cards={offeredCards(boardCards.cards, tasks)}
            loading={boardCards.loading}
            error={boardCards.error}
            chosenId={props.chosenCardId}
            busy={running === 'link'}
            onChoose={props.onChooseCard}
            onReload={boardCards.load}
            onLink={props.onLink}
            onCancel={() => onForm(null)}
          />
        )}
        {tasks.length === 0 ? (
          <p className="muted">{ProjectsTexts.noTasks}</p>
        ) : (
          <ul className="projects-task-list">
            {tasks.map((task) => (
              <TaskItem key={task.key} task={task} onFocus={props.onFocus} />
            ))}
          </ul>
        )}
      </section>
      <GoalsSection
        goals={project.goals ?? []}
        total={total}
        formOpen={form === 'goal'}
        busy={running === 'goal'}
        onToggleForm={() => toggle('goal')}
        onCreate={props.onCreateGoal}
      />
      <RecentEntries entries={project.recent_entries ?? []} />
    </div>
  );
}
