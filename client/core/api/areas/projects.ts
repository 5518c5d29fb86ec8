import { apiRequest, jsonRequest } from '../apiRequest';

/** An item of the project list. */
export interface ProjectSummary {
  id: string | number;
  name?: string;
  status?: string;
  level?: number | null;
  level_label?: string | null;
  total_minutes?: number | null;
}

/** A task as the server lists it; read tolerantly by the page. */
export type ProjectTaskRecord = Record<string, unknown>;

export interface ProjectGoal {
  id: string | number;
  title?: string;
  target_minutes?: number | null;
  status?: string | null;
  achieved_at?: string | null;
  reward_exp?: number | null;
}

/** A focus entry credited to the project; read tolerantly by the page. */
export type ProjectEntryRecord = Record<string, unknown>;

export interface ProjectDetail extends ProjectSummary {
  description?: string | null;
  progress_percent?: number | null;
  minutes_to_next?: number | null;
  tasks?: ProjectTaskRecord[];
  goals?: ProjectGoal[];
  recent_entries?: ProjectEntryRecord[];
}

export interface ProjectBody {
  name: string;
  description: string;
}

export interface ProjectTaskBody {
  title: string;
  difficulty: number;
  desc: string;
  /** Year-month-day, or null without a deadline. */
  due: string | null;
  labels: string[];
}

export interface ProjectGoalBody {
  title: string;
  target_minutes: number;
}

const project = (projectId: string) => `/projects/${encodeURIComponent(projectId)}`;

export const projectsApi = {
  listProjects: () => apiRequest<unknown>('/projects'),
  getProject: (projectId: string) => apiRequest<ProjectDetail>(project(projectId)),
  createProject: (body: ProjectBody) => apiRequest<{ id?: string | number }>('/projects', jsonRequest('POST', body)),
  updateProject: (projectId: string, body: ProjectBody) => apiRequest<unknown>(project(projectId), jsonRequest('PATCH', body)),
  createProjectTask: (projectId: string, body: ProjectTaskBody) =>
    apiRequest<unknown>(`${project(projectId)}/tasks`, jsonRequest('POST', body)),
  linkProjectTask: (projectId: string, cardId: string) =>
    apiRequest<unknown>(`${project(projectId)}/tasks/link`, jsonRequest('POST', { card_id: cardId })),
  createProjectGoal: (projectId: string, body: ProjectGoalBody) =>
    apiRequest<unknown>(`${project(projectId)}/goals`, jsonRequest('POST', body)),
};
