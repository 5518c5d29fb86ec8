import { useFocus } from '../../core/focus/focusController';
import { BoardPage } from './BoardPage';
import { renderCardEditor } from './cardEditor/renderCardEditor';

/** The fixed request the assistant receives to finalise the sprint. */
export const FINALIZE_SPRINT_REQUEST = {
  title: 'Finalizar sprint',
  message:
    'Finalizar sprint: finalize a sprint atual do meu quadro, movendo todas as tarefas de Done para o histórico da sprint. Execute as recompensas previstas na finalização e mostre o resumo.',
} as const;

export interface BoardShelfOptions {
  askAssistant?: (request: { title?: string; message: string }) => void;
}

/** The board as the stage shows it on its shelf: the assistant and the focus controller wired in. */
export function BoardShelf({ askAssistant }: BoardShelfOptions) {
  const focus = useFocus();
  return (
    <BoardPage
      openPicker={(card) => focus.openPicker(card)}
      renderCardEditor={renderCardEditor}
      onFinalizeSprint={askAssistant ? () => askAssistant(FINALIZE_SPRINT_REQUEST) : undefined}
    />
  );
}
