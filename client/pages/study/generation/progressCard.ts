import { isActive, OPERATION_FAILED, OPERATION_QUEUED } from './lessonGeneration';
import type { GenerationView } from './lessonGeneration';

const STAGE_HEADINGS: Readonly<Record<string, string>> = {
  PREPARING: 'Consultando fontes e preparando a lição',
  GENERATING: 'Escrevendo a aula',
  VERIFYING: 'Conferindo as questões',
  SAVING: 'Salvando a lição',
};
const STARTING_HEADING = 'Solicitando a próxima lição';
const QUEUED_HEADING = 'Aguardando o início da preparação';
const ANY_STAGE_HEADING = 'Preparando a próxima lição';
const FAILED_HEADING = 'A lição ainda não ficou pronta';
const FAILED_BODY = 'Não foi possível concluir a preparação. Tente novamente.';
const ACTIVE_BODY = 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.';
const OFFLINE_BODY = 'O andamento será atualizado assim que a conexão voltar.';
export const RETRY_LABEL = 'Tentar novamente';
export const CANCEL_LABEL = 'Cancelar';

export interface ProgressCardView {
  heading: string;
  body: string;
  /** The connection error, on its own line; empty when there is none. */
  connectionError: string;
  failed: boolean;
  /** Active or starting: the card is marked busy. */
  busy: boolean;
  /** The operation runs on the server and may be stopped. */
  cancellable: boolean;
}

/** What the preparation card shows for the controller's state, or null when it is hidden. */
export function progressCard(view: GenerationView): ProgressCardView | null {
  const { operation, starting, connectionError } = view;
  const failed = operation?.status === OPERATION_FAILED;
  const active = isActive(operation);
  if (!failed && !active && !starting && connectionError === '') return null;
  let heading: string;
  if (failed) heading = FAILED_HEADING;
  else if (starting) heading = STARTING_HEADING;
  else if (operation?.status === OPERATION_QUEUED) heading = QUEUED_HEADING;
  else heading = STAGE_HEADINGS[operation?.progress?.stage ?? ''] ?? ANY_STAGE_HEADING;
  let body: string;
  if (failed) body = operation?.error?.message || FAILED_BODY;
  else if (active || starting) body = ACTIVE_BODY;
  else body = OFFLINE_BODY;
  return { heading, body, connectionError, failed, busy: active || starting, cancellable: active && !starting };
}
