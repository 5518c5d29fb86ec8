import { useFocus } from '../../core/focus/focusController';
import { ProjectsPage } from './ProjectsPage';

/** What the assistant receives when the project leaves a part of the request empty. */
export const DEFAULT_PROJECT_REQUEST = {
  title: 'Planejar projeto',
  message: 'Ajude-me a organizar este projeto em próximas ações objetivas.',
} as const;

export interface ProjectsShelfOptions {
  askAssistant?: (request: { title?: string; message: string }) => void;
}

/** The projects page as the stage shows it: the focus controller and the assistant wired in. */
export function ProjectsShelf({ askAssistant }: ProjectsShelfOptions) {
  const focus = useFocus();
  return (
    <ProjectsPage
      openPicker={(card) => focus.openPicker(card)}
      onAskAssistant={
        askAssistant &&
        (({ title, message }) =>
          askAssistant({ title: title || DEFAULT_PROJECT_REQUEST.title, message: message || DEFAULT_PROJECT_REQUEST.message }))
      }
    />
  );
}
