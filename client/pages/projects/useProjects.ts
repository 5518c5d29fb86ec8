import { useCallback, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import type { ProjectDetail, ProjectSummary } from '../../core/api/areas/projects';
import { idText } from './projectRules';
import { ProjectsTexts } from './projectsTexts';

export interface ProjectsState {
  projects: ProjectSummary[];
  /** The first list has arrived (or failed). */
  listSettled: boolean;
  listLoading: boolean;
  listError: string;
  selectedId: string | null;
  detail: ProjectDetail | null;
  detailLoading: boolean;
  detailError: string;
}

const INITIAL: ProjectsState = {
  projects: [],
  listSettled: false,
  listLoading: false,
  listError: '',
  selectedId: null,
  detail: null,
  detailLoading: false,
  detailError: '',
};

/**
 * The project list, the selection and its detail. Detail answers are ordered by a request
 * counter: only the latest request for the still-selected project is applied.
 */
export function useProjects() {
  const [state, setState] = useState<ProjectsState>(INITIAL);
  const selected = useRef<string | null>(null);
  const shownId = useRef<string | null>(null);
  const detailRequests = useRef(0);

  const select = useCallback((id: string | null) => {
    selected.current = id;
    setState((old) => ({ ...old, selectedId: id }));
  }, []);

  const loadDetail = useCallback(async (id: string, quiet: boolean) => {
    const request = ++detailRequests.current;
    const current = () => request === detailRequests.current && selected.current === id;
    setState((old) => ({ ...old, detailError: '', ...(quiet ? {} : { detail: null, detailLoading: true }) }));
    if (!quiet) shownId.current = null;
    try {
      const detail = await api.getProject(id);
      if (!current()) return;
      shownId.current = id;
      setState((old) => ({ ...old, detail }));
    } catch (error) {
      if (!current()) return;
      const message = errorText(error) || ProjectsTexts.detailFailed;
      if (!quiet) shownId.current = null;
      setState((old) => ({ ...old, detailError: message, ...(quiet ? {} : { detail: null }) }));
    } finally {
      if (request === detailRequests.current) setState((old) => ({ ...old, detailLoading: false }));
    }
  }, []);

  const loadList = useCallback(
    async (quiet: boolean) => {
      if (!quiet) setState((old) => ({ ...old, listLoading: true }));
      try {
        const answer = await api.listProjects();
        const projects = Array.isArray(answer) ? (answer as ProjectSummary[]) : [];
        const keep = projects.some((project) => idText(project.id) === selected.current);
        const first = projects.at(0);
        const id = keep ? selected.current : first ? idText(first.id) : null;
        setState((old) => ({ ...old, projects, listError: '' }));
        select(id);
        if (id !== null) {
          void loadDetail(id, quiet && shownId.current === id);
        } else {
          detailRequests.current += 1;
          shownId.current = null;
          setState((old) => ({ ...old, detail: null, detailError: '', detailLoading: false }));
        }
      } catch (error) {
        setState((old) => ({ ...old, listError: errorText(error) || ProjectsTexts.listFailed }));
      } finally {
        setState((old) => ({ ...old, listLoading: false, listSettled: true }));
      }
    },
    [loadDetail, select],
  );

  const choose = useCallback(
    (id: string) => {
      select(id);
      void loadDetail(id, false);
    },
    [loadDetail, select],
  );

  return { ...state, loadList, loadDetail, choose, select };
}
