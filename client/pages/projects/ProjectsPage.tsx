import { useCallback, useEffect, useMemo, useState } from 'react';
import { api } from '../../core/api/api';
import { ErrorCard } from '../../core/cards/ErrorCard';
import { LoadingCard } from '../../core/cards/LoadingCard';
import { StaleBanner } from '../../core/cards/StaleBanner';
import { DialogView } from '../../core/dialogs/DialogView';
import { useDialog } from '../../core/dialogs/useDialog';
import type { FocusCard } from '../../core/focus/focusSession';
import { EventKind } from '../../core/stream/eventKinds';
import { useLiveRefresh } from '../../core/stream/useLiveRefresh';
import { ProjectDetailView } from './ProjectDetailView';
import type { DetailForm } from './ProjectDetailView';
import { ProjectForm } from './ProjectForm';
import { ProjectList } from './ProjectList';
import { assistantRequestOf, focusCardOf, idText, readTask } from './projectRules';
import type { ProjectTask } from './projectRules';
import { ProjectsTexts } from './projectsTexts';
import { useLinkableCards } from './useLinkableCards';
import { changeFailure, useProjectWrites } from './useProjectWrites';
import { useProjects } from './useProjects';
import './projects.css';

const REFRESH_KINDS = [EventKind.project, EventKind.pomodoro, EventKind.card];

export interface ProjectsPageProps {
  openPicker(card: FocusCard): void;
  /** Hands the project's context to the assistant; without it the assistant only opens. */
  onAskAssistant?: (request: { title: string; message: string }) => void;
}

/** Projects: the list, the selected project's detail, and its forms. */
export function ProjectsPage({ openPicker, onAskAssistant }: ProjectsPageProps) {
  const projects = useProjects();
  const { loadList, loadDetail, choose, select } = projects;
  const dialog = useDialog();
  const reload = useCallback(() => loadList(true), [loadList]);
  const writes = useProjectWrites(reload, dialog.showAlert);
  const boardCards = useLinkableCards();
  const [newProjectOpen, setNewProjectOpen] = useState(false);
  const [form, setForm] = useState<DetailForm>(null);
  const [chosenCardId, setChosenCardId] = useState('');

  useEffect(() => {
    void loadList(false);
  }, [loadList]);
  useLiveRefresh(reload, REFRESH_KINDS);

  const detail = projects.detail;
  const tasks = useMemo(() => (detail?.tasks ?? []).map(readTask), [detail]);
  const projectId = projects.selectedId;

  const openForm = (next: DetailForm) => {
    setForm(next);
    if (next !== 'link') setChosenCardId('');
    if (next === 'link') void boardCards.load();
  };
  const chooseProject = (id: string) => {
    writes.clearNotice();
    setForm(null);
    setChosenCardId('');
    choose(id);
  };

  const createProject = (body: { name: string; description: string }) =>
    void writes.run({
      kind: 'project',
      send: () => api.createProject(body),
      notice: ProjectsTexts.noticeCreated,
      succeeded: (answer) => {
        const id = (answer as { id?: unknown } | null)?.id;
        if (id !== undefined && id !== null) select(idText(id));
        setNewProjectOpen(false);
      },
      failure: (message) => ProjectsTexts.createFailed(message),
    });

  const inProject = (kind: 'update' | 'task' | 'goal' | 'link', send: (id: string) => Promise<unknown>, notice: string) => {
    if (projectId === null) return;
    void writes.run({
      kind,
      send: () => send(projectId),
      notice,
      succeeded: () => {
        setForm(null);
        setChosenCardId('');
      },
      failure: changeFailure,
    });
  };

  const focusOn = (task: ProjectTask) => {
    const boardCard = boardCards.cards.find((card) => idText(card.id) === task.cardId);
    openPicker(focusCardOf(task, boardCard) as FocusCard);
  };

  const askAssistant = () => {
    if (!detail) return;
    if (onAskAssistant) onAskAssistant(assistantRequestOf(detail, tasks));
    else window.location.hash = '/architect';
  };

  if (!projects.listSettled || (projects.projects.length === 0 && projects.listLoading)) {
    return <LoadingCard message={ProjectsTexts.loadingList} />;
  }
  if (projects.listError !== '' && projects.projects.length === 0) {
    return <ErrorCard detail={projects.listError} onRetry={() => void loadList(false)} />;
  }

  return (
    <div className="projects-page">
      {projects.listError !== '' && <StaleBanner onRetry={() => void loadList(false)} />}
      {writes.notice !== '' && (
        <p className="projects-notice" role="status">
          <span aria-hidden="true">✓</span>
          <span>{writes.notice}</span>
          <button type="button" className="link-btn" aria-label={ProjectsTexts.closeNotice} onClick={writes.clearNotice}>
            ×
          </button>
        </p>
      )}
      <div className="projects-columns">
        <ProjectList
          projects={projects.projects}
          selectedId={projectId}
          formOpen={newProjectOpen}
          onSelect={chooseProject}
          onRefresh={() => void loadList(false)}
        >
          {newProjectOpen ? (
            <ProjectForm
              submitLabel={ProjectsTexts.createProject}
              busy={writes.running === 'project'}
              busyLabel={ProjectsTexts.creating}
              onSubmit={createProject}
              onCancel={() => setNewProjectOpen(false)}
            />
          ) : (
            <button type="button" className="n-btn" onClick={() => setNewProjectOpen(true)}>
              {ProjectsTexts.newProject}
            </button>
          )}
        </ProjectList>
        <section className="projects-detail" aria-label={ProjectsTexts.detailSection}>
          {projectId === null && <p className="muted">{projects.projects.length > 0 ? ProjectsTexts.selectOne : ProjectsTexts.createOne}</p>}
          {projectId !== null && projects.detailLoading && !detail && <p role="status">{ProjectsTexts.loadingDetail}</p>}
          {projectId !== null && projects.detailError !== '' && !detail && (
            <ErrorCard detail={projects.detailError} onRetry={() => void loadDetail(projectId, false)} />
          )}
          {projectId !== null && projects.detailError !== '' && detail && <StaleBanner onRetry={() => void loadDetail(projectId, false)} />}
          {detail && (
            <ProjectDetailView
              project={detail}
              tasks={tasks}
              form={form}
              running={writes.running}
              boardCards={{ ...boardCards, load: () => void boardCards.load() }}
              chosenCardId={chosenCardId}
              canAskAssistant={onAskAssistant !== undefined}
              onForm={openForm}
              onChooseCard={setChosenCardId}
              onUpdate={(body) => inProject('update', (id) => api.updateProject(id, body), ProjectsTexts.noticeUpdated)}
              onCreateTask={(body) => inProject('task', (id) => api.createProjectTask(id, body), ProjectsTexts.noticeTask)}
              onLink={() => inProject('link', (id) => api.linkProjectTask(id, chosenCardId), ProjectsTexts.noticeLinked)}
              onCreateGoal={(body) => inProject('goal', (id) => api.createProjectGoal(id, body), ProjectsTexts.noticeGoal)}
              onFocus={focusOn}
              onAskAssistant={askAssistant}
            />
          )}
        </section>
      </div>
      <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />
    </div>
  );
}
