/** One task printed by the agent's board tools. */
export interface CardItem {
  difficulty: number;
  title: string;
  list: string;
  /** True after "venceu", false after "vence", null when the line names no deadline. */
  overdue: boolean | null;
  /** "dd/mm hh:mm", or null when the deadline text holds no date. */
  due: string | null;
  /** "há 2 dias", "em 5h", ... or null when the deadline text holds no hours figure. */
  ago: string | null;
}

export interface TextBlock {
  type: 'text';
  lines: string[];
}

export interface CardListBlock {
  type: 'cards';
  title: string | null;
  items: CardItem[];
}

/** A fenced block of JSON describing an interactive widget; `kind` says which. */
export interface A2uiBlock {
  type: 'a2ui';
  kind: string;
  json: string;
}

export type AgentBlock = TextBlock | CardListBlock | A2uiBlock;
